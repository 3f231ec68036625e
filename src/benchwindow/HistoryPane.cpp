// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/HistoryPane.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brelvix {

// Shows the confirmed lines in a read-only table and exports them to the clipboard or a CSV file.
// Add puts an entry into both the table and entries_: the table holds display text, while CopyAll
// and SaveAs build their output from entries_. The two must therefore grow together and in the
// same order. Both exports report through ShowStatus, and SaveAs gets its path from a replaceable
// function, which starts out as a file dialog.
THistoryPane::THistoryPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("&History"), this);
    table_ = new QTableWidget(0, 3, this);
    table_->setObjectName(QStringLiteral("history"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Page"), QStringLiteral("Line")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    // The buddy lets the label's mnemonic, Alt+H, move the focus to the table.
    caption->setBuddy(table_);
    // A table takes no name from its label.
    table_->setAccessibleName(QStringLiteral("History"));
    copyAll_ = new QPushButton(QStringLiteral("Copy &all"), this);
    copyAll_->setObjectName(QStringLiteral("copyAll"));
    copyAll_->setToolTip(QStringLiteral("Copy the history as tab-separated lines"));
    saveAs_ = new QPushButton(QStringLiteral("&Save as…"), this);
    saveAs_->setObjectName(QStringLiteral("saveAs"));
    saveAs_->setToolTip(QStringLiteral("Save the history as a CSV file"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("historyStatus"));
    status_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyAll_);
    buttons->addWidget(saveAs_);
    buttons->addStretch(1);
    layout->addWidget(caption);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    connect(copyAll_, &QPushButton::clicked, this, &THistoryPane::CopyAll);
    connect(saveAs_, &QPushButton::clicked, this, &THistoryPane::SaveAs);
    // A cancelled dialog gives an empty path, which SaveAs takes as nothing to do; a function set
    // in its place can answer the same way.
    fileQuestion_ = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save the history"),
                                            QDir::home().filePath(QStringLiteral("history.csv")),
                                            QStringLiteral("CSV files (*.csv)"));
    };
}

// The row count before the insertion is the new row's index: with two rows present the entry goes
// into row 2, the same index it gets in entries_.
void THistoryPane::Add(THistoryEntry entry) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    // The line's tabs shown as blanks: a cell shows no tab.
    QString shown = entry.line;
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    table_->setItem(row, 0, new QTableWidgetItem(HistoryTime(entry.time)));
    table_->setItem(row, 1, new QTableWidgetItem(entry.page));
    table_->setItem(row, 2, new QTableWidgetItem(shown));
    table_->scrollToBottom();
    // Moved last, because the cells above still read the entry. The stored line keeps its tabs;
    // only the shown copy lost them.
    entries_.push_back(std::move(entry));
}

// Copies the whole history, whatever rows are selected. An empty history still sets the clipboard
// and reports "0 lines copied."; only a count of one takes the singular.
void THistoryPane::CopyAll() {
    QGuiApplication::clipboard()->setText(HistoryTabText(entries_));
    ShowStatus(
        entries_.size() == 1
            ? QStringLiteral("1 line copied.")
            : QStringLiteral("%1 lines copied.").arg(static_cast<qulonglong>(entries_.size())));
}

void THistoryPane::SaveAs() {
    const QString path = fileQuestion_();
    // The status of the previous action stays in view.
    if (path.isEmpty()) {
        return;
    }
    // QSaveFile writes to a temporary file and puts it in the target's place on commit, so a
    // failed save leaves an existing file as it was.
    QSaveFile file(path);
    // The chain stops at the first step that fails, so errorString() below tells of that step.
    if (!file.open(QIODevice::WriteOnly) || file.write(HistoryCsv(entries_)) < 0 ||
        !file.commit()) {
        // One call fills in both texts, so a "%2" inside the path is not taken for the second
        // placeholder.
        ShowStatus(QStringLiteral("Could not save %1: %2").arg(path, file.errorString()));
        return;
    }
    ShowStatus(QStringLiteral("Saved to %1.").arg(path));
}

void THistoryPane::ShowStatus(const QString& text) {
    status_->setText(text);
    status_->setAccessibleName(text);
}

} // namespace brelvix
