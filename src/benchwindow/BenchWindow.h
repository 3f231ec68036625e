// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchCompounds.h"
#include "compounds/CompoundFilePlace.h"

#include <QWidget>
#include <vector>

class QTabWidget;

namespace brelvix {

class TAnnouncer;
class TBenchPage;
class THistoryPane;
class THistoryStore;
class TMessageLabel;
class TRecipePage;

// The bench calculations' window: a page for each calculation side by side with the history
// of the lines taken from them. Every number comes from the lab calculations the tool uses.
// The focus is in the first field of the page shown, from the start and whenever a page is
// chosen.
class TBenchWindow : public QWidget {
    Q_OBJECT

public:
    // The compounds and the history must outlive the window.
    // The recipes come from the recipe file at `recipes` (this user's own by the rule).
    TBenchWindow(TBenchCompounds& compounds, THistoryStore& history, QWidget* parent = nullptr);
    TBenchWindow(TBenchCompounds& compounds, THistoryStore& history, TCompoundFilePlace recipes,
                 QWidget* parent = nullptr);

    QTabWidget* Pages() const { return pages_; }
    // A calculation's page, built now if it was not yet; nullptr for the Recipe page.
    TBenchPage* Page(int index);
    THistoryPane* History() const { return history_; }
    // The Recipe page, the last.
    TRecipePage* Recipes() const { return recipePage_; }
    TAnnouncer* Announcer() const { return announcer_; }

    // Shows the window in front, as a second start asks.
    void Raise();

protected:
    void showEvent(QShowEvent* event) override;
    // A recipe change whose save failed is saved again; when that fails too, the user is
    // asked before the change is dropped.
    void closeEvent(QCloseEvent* event) override;

private:
    // The first page is built with the window, the others when first shown: a page of
    // fields costs start-up time, and most starts need one page.
    void BuildPage(int index);
    void ShowPage(int index);
    void ShowCompoundFile();

    TBenchCompounds& compounds_;
    QTabWidget* pages_;
    std::vector<TBenchPage*> pageList_;
    TRecipePage* recipePage_;
    THistoryPane* history_;
    TMessageLabel* compoundFile_;
    TAnnouncer* announcer_;
    bool shownOnce_ = false;
};

} // namespace brelvix
