// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchHistory.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace brelvix {

// The lines taken in this session, newest last, with "Copy all" and "Save as…". Kept in
// memory only.
class THistoryPane : public QWidget {
    Q_OBJECT

public:
    explicit THistoryPane(QWidget* parent = nullptr);

    void Add(THistoryEntry entry);
    const std::vector<THistoryEntry>& Entries() const { return entries_; }

    // Where "Save as…" writes; by default the user is asked with a file dialog. Tests set
    // their own.
    using TFileQuestion = std::function<QString()>;
    void SetFileQuestion(TFileQuestion question) { fileQuestion_ = std::move(question); }
    // The line under the history: what the last copy or save did, or a note at start-up.
    void ShowStatus(const QString& text);

public slots:
    void CopyAll();
    void SaveAs();

private:
    std::vector<THistoryEntry> entries_;
    QTableWidget* table_;
    QPushButton* copyAll_;
    QPushButton* saveAs_;
    QLabel* status_;
    TFileQuestion fileQuestion_;
};

} // namespace brelvix
