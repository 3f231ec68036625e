// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchHistory.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace brelvix {

class THistoryFilter;
class THistoryModel;
class THistoryStore;
class TMessageLabel;

// The lines taken, kept in the history file from one start to the next: newest first, with
// a search, a span of days, "Copy all" and "Save as…" of the lines shown, and "Clear
// history…", which asks first. When the file cannot be kept the pane says why and holds
// this session's lines only.
class THistoryPane : public QWidget {
    Q_OBJECT

public:
    // The store must outlive the pane.
    explicit THistoryPane(THistoryStore& store, QWidget* parent = nullptr);

    // Shows the line, and writes it to the history file.
    void Add(THistoryEntry entry);
    // Every line, oldest first.
    std::vector<THistoryEntry> Entries() const;
    // The lines the search and the span of days leave, in the order shown.
    std::vector<THistoryEntry> Shown() const;

    // The spans of days, as the list offers them.
    enum TSpan { AllDates, Today, Yesterday, LastSevenDays, LastThirtyDays };
    void SetSpan(TSpan span);
    void SetSearch(const QString& text);

    // Where "Save as…" writes; by default the user is asked with a file dialog. Tests set
    // their own, and their own answer to "Clear history…" and their own clock.
    using TFileQuestion = std::function<QString()>;
    void SetFileQuestion(TFileQuestion question) { fileQuestion_ = std::move(question); }
    using TClearQuestion = std::function<bool(const QString& question)>;
    void SetClearQuestion(TClearQuestion question) { clearQuestion_ = std::move(question); }
    using TClock = std::function<QDateTime()>;
    void SetClock(TClock clock) { clock_ = std::move(clock); }
    QDateTime Now() const { return clock_(); }

public slots:
    void CopyAll();
    void SaveAs();
    void ClearHistory();

signals:
    // A status message, for a screen reader to say.
    void announce(const QString& text);

private:
    void ShowStatus(const QString& text);
    void ShowFileState();
    void ApplySpan();

    THistoryStore& store_;
    THistoryModel* model_;
    THistoryFilter* filter_;
    QLineEdit* search_;
    QComboBox* span_;
    QTableView* table_;
    QPushButton* copyAll_;
    QPushButton* saveAs_;
    QPushButton* clear_;
    TMessageLabel* status_;
    TMessageLabel* fileState_;
    TFileQuestion fileQuestion_;
    TClearQuestion clearQuestion_;
    TClock clock_;
    // Lines of this session that the open history file refused (a full disk, a lock).
    int unkept_ = 0;
};

} // namespace brelvix
