// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchCompounds.h"

#include <QWidget>
#include <vector>

class QTabWidget;

namespace brelvix {

class TBenchPage;
class THistoryPane;

// The bench calculations' window: a page for each calculation side by side with the history of the
// lines taken from them. Every number comes from the lab calculations the tool uses.
class TBenchWindow : public QWidget {
    Q_OBJECT

public:
    // The compounds must outlive the window.
    explicit TBenchWindow(TBenchCompounds& compounds, QWidget* parent = nullptr);

    QTabWidget* Pages() const { return pages_; }
    // A page, built now if it was not yet.
    TBenchPage* Page(int index);
    THistoryPane* History() const { return history_; }

    // Shows the window in front, as a second start asks.
    void Raise();

private:
    // The first page is built with the window, the others when first shown: a page of
    // fields costs start-up time, and most starts need one page.
    void BuildPage(int index);

    TBenchCompounds& compounds_;
    QTabWidget* pages_;
    std::vector<TBenchPage*> pageList_;
    THistoryPane* history_;
};

} // namespace brelvix
