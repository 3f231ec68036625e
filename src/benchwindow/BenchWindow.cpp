// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchWindow.h"

#include "benchwindow/BenchPage.h"
#include "benchwindow/BenchPages.h"
#include "benchwindow/HistoryPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>

namespace brelvix {

TBenchWindow::TBenchWindow(TBenchCompounds& compounds, QWidget* parent) : QWidget(parent) {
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
    pageList_ = {NewFormulaWeightPage(compounds, pages_), NewWeighPage(compounds, pages_),
                 NewDilutePage(compounds, pages_), NewNucleicAcidPage(pages_)};
    const std::array<QString, 4> tabTexts = {QStringLiteral("&Formula weight"),
                                             QStringLiteral("&Weigh"), QStringLiteral("&Dilute"),
                                             QStringLiteral("&Nucleic acids")};
    for (std::size_t i = 0; i < pageList_.size(); ++i) {
        pages_->addTab(pageList_[i], tabTexts[i]);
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
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // Wide enough for a dilution's line at the first start.
    resize(qMax(sizeHint().width(), fontMetrics().averageCharWidth() * 140), sizeHint().height());
    for (TBenchPage* page : pageList_) {
        connect(page, &TBenchPage::lineConfirmed, this,
                [this](const QString& title, const QString& line) {
                    history_->Add({QDateTime::currentDateTime(), title, line});
                });
    }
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
