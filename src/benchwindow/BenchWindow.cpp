// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchWindow.h"

#include "benchwindow/Announcer.h"
#include "benchwindow/BenchAccessibility.h"
#include "benchwindow/BenchPage.h"
#include "benchwindow/BenchPages.h"
#include "benchwindow/HistoryPane.h"
#include "benchwindow/MessageLabel.h"
#include "benchwindow/RecipePage.h"
#include "recipes/RecipeFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>

namespace brelvix {

TBenchWindow::TBenchWindow(TBenchCompounds& compounds, THistoryStore& history, QWidget* parent)
    : TBenchWindow(compounds, history, FindRecipeFilePlace(), parent) {}

TBenchWindow::TBenchWindow(TBenchCompounds& compounds, THistoryStore& history,
                           TCompoundFilePlace recipes, QWidget* parent)
    : QWidget(parent), compounds_(compounds) {
    InstallBenchAccessibleInterfaces();
    setWindowTitle(QStringLiteral("Brelvix Bench Calculations"));
    auto* layout = new QHBoxLayout(this);
    // The history under the pages, so that a long line has the whole width.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(left);
    pages_->setObjectName(QStringLiteral("pages"));
    for (const TBenchPageSpec& spec : BenchPageSpecs()) {
        auto* holder = new QWidget(pages_);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        pages_->addTab(holder, spec.tab);
        pageList_.push_back(nullptr);
    }
    // The recipes after the single calculations: several of them at once.
    recipePage_ = new TRecipePage(compounds.Source(), std::move(recipes), pages_);
    pages_->addTab(recipePage_, QStringLiteral("Recipe"));
    leftLayout->addWidget(pages_);
    compoundFile_ = new TMessageLabel(2, left);
    compoundFile_->setObjectName(QStringLiteral("compoundFile"));
    leftLayout->addWidget(compoundFile_);
    ShowCompoundFile();
    connect(&compounds, &TBenchCompounds::compoundAdded, this, &TBenchWindow::ShowCompoundFile);

    history_ = new THistoryPane(history, splitter);
    announcer_ = new TAnnouncer(this);
    connect(history_, &THistoryPane::announce, announcer_, &TAnnouncer::Announce);
    connect(recipePage_, &TRecipePage::lineConfirmed, this, [this](const THistoryEntry& confirmed) {
        THistoryEntry entry = confirmed;
        entry.time = history_->Now();
        history_->Add(std::move(entry));
    });
    connect(recipePage_, &TRecipePage::announce, announcer_, &TAnnouncer::Announce);
    BuildPage(0);
    connect(pages_, &QTabWidget::currentChanged, this, &TBenchWindow::ShowPage);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setAccessibleName(QStringLiteral("Pages and history"));
    splitter->handle(1)->setAccessibleName(
        QStringLiteral("Divider between the pages and the history"));
    // Wide enough for a dilution's line at the first start, and never wider than the screen.
    QSize size(qMax(sizeHint().width(), fontMetrics().averageCharWidth() * 140),
               sizeHint().height());
    if (const QScreen* screen = this->screen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    resize(size);
}

void TBenchWindow::ShowCompoundFile() {
    compoundFile_->SetMessage(
        compounds_.LoadError().isEmpty()
            ? QStringLiteral("Compound file: %1 (%2 compounds)")
                  .arg(compounds_.Path())
                  .arg(compounds_.Table().Count())
            : QStringLiteral("Compound file not read: %1").arg(compounds_.LoadError()));
}

void TBenchWindow::BuildPage(int index) {
    const auto slot = static_cast<std::size_t>(index);
    if (index < 0 || slot >= pageList_.size() || pageList_[slot]) {
        return;
    }
    QWidget* holder = pages_->widget(index);
    TBenchPage* page = NewBenchPage(BenchPageSpecs()[slot], compounds_, holder);
    holder->layout()->addWidget(page);
    pageList_[slot] = page;
    connect(page, &TBenchPage::lineConfirmed, this, [this](const THistoryEntry& confirmed) {
        THistoryEntry entry = confirmed;
        entry.time = history_->Now();
        history_->Add(std::move(entry));
    });
    connect(page, &TBenchPage::announce, announcer_, &TAnnouncer::Announce);
}

// A page chosen with the mouse, its mnemonic or Ctrl+Tab has the focus in its first field,
// where typing begins. The field's text is selected, as a mnemonic selects it, so that what
// is typed replaces the example rather than joining it.
void TBenchWindow::ShowPage(int index) {
    if (pages_->widget(index) == recipePage_ && isVisible()) {
        recipePage_->FirstField()->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    BuildPage(index);
    if (index >= 0 && static_cast<std::size_t>(index) < pageList_.size() && isVisible()) {
        QWidget* field = pageList_[static_cast<std::size_t>(index)]->FirstField();
        field->setFocus(Qt::ShortcutFocusReason);
        // The focus set before the window is active arrives without the selection.
        auto* list = qobject_cast<QComboBox*>(field);
        if (auto* text = list ? list->lineEdit() : qobject_cast<QLineEdit*>(field)) {
            text->selectAll();
        }
    }
}

void TBenchWindow::closeEvent(QCloseEvent* event) {
    if (recipePage_->HasUnsavedChanges()) {
        const QString fault = recipePage_->SaveAgain();
        if (!fault.isEmpty() &&
            QMessageBox::warning(
                this, QStringLiteral("Recipes not saved"),
                QStringLiteral("The changes to the recipes could not be saved: %1\n\nClose and "
                               "lose them?")
                    .arg(fault),
                QMessageBox::Close | QMessageBox::Cancel,
                QMessageBox::Cancel) != QMessageBox::Close) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

void TBenchWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // At the first start Qt would give the focus to the first control of the window in Tab
    // order that it finds, which is not where a user starts.
    if (!shownOnce_) {
        shownOnce_ = true;
        ShowPage(pages_->currentIndex());
    }
}

TBenchPage* TBenchWindow::Page(int index) {
    BuildPage(index);
    return index >= 0 && static_cast<std::size_t>(index) < pageList_.size()
               ? pageList_[static_cast<std::size_t>(index)]
               : nullptr;
}

void TBenchWindow::Raise() {
    // show() alone would leave a minimized window minimized.
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

} // namespace brelvix
