// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchWindow.h"

#include "benchwindow/BenchAccessibility.h"
#include "benchwindow/BenchPage.h"
#include "benchwindow/BenchPages.h"
#include "benchwindow/HistoryPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>

namespace brelvix {

TBenchWindow::TBenchWindow(TBenchCompounds& compounds, QWidget* parent)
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
    leftLayout->addWidget(pages_);
    auto* file = new QLabel(left);
    file->setObjectName(QStringLiteral("compoundFile"));
    file->setWordWrap(true);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    file->setText(compounds.LoadError().isEmpty()
                      ? QStringLiteral("Compound file: %1 (%2 compounds)")
                            .arg(compounds.Path())
                            .arg(compounds.Table().Count())
                      : QStringLiteral("Compound file not read: %1").arg(compounds.LoadError()));
    leftLayout->addWidget(file);

    history_ = new THistoryPane(splitter);
    BuildPage(0);
    connect(pages_, &QTabWidget::currentChanged, this, &TBenchWindow::BuildPage);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // Wide enough for a dilution's line at the first start.
    resize(qMax(sizeHint().width(), fontMetrics().averageCharWidth() * 140), sizeHint().height());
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
    // The tab moved the focus to the page before it had fields; a page opened from the
    // keyboard must have the focus in its first field.
    if (holder->isVisible()) {
        page->FirstField()->setFocus();
    }
    connect(page, &TBenchPage::lineConfirmed, this,
            [this](const QString& title, const QString& line) {
                history_->Add({QDateTime::currentDateTime(), title, line});
            });
}

TBenchPage* TBenchWindow::Page(int index) {
    BuildPage(index);
    return pageList_[static_cast<std::size_t>(index)];
}

void TBenchWindow::Raise() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

} // namespace brelvix
