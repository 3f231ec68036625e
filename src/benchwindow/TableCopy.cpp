// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/TableCopy.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QStringList>
#include <QTableWidget>
#include <set>

namespace brelvix {

namespace {

// Turns a table's selection into TAB-separated text for the clipboard. An action added to the
// table answers the copy shortcut and builds the text from the rows and columns the selection
// touches, headings first. The two ordered sets drop repeats and sort both, whatever order the
// cells were selected in.
QString SelectedCellsText(const QTableWidget& table) {
    std::set<int> rows;
    std::set<int> columns;
    for (const QModelIndex& index : table.selectionModel()->selectedIndexes()) {
        rows.insert(index.row());
        columns.insert(index.column());
    }
    QStringList lines;
    QStringList headings;
    for (const int column : columns) {
        const QTableWidgetItem* heading = table.horizontalHeaderItem(column);
        headings.append(heading ? heading->text() : QString());
    }
    lines.append(headings.join(QLatin1Char('\t')));
    for (const int row : rows) {
        QStringList cells;
        for (const int column : columns) {
            const QTableWidgetItem* item = table.item(row, column);
            // An unselected cell between selected ones is left empty, so the cells after it stay
            // under their headings.
            cells.append(item && item->isSelected() ? item->text() : QString());
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void CopySelectedCellsAsRows(QTableWidget* table) {
    auto* copy = new QAction(table);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while this table has the focus, so other widgets in the window keep
    // their own copy.
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, table, [table] {
        // Without a selection the clipboard keeps what it holds.
        if (!table->selectionModel()->hasSelection()) {
            return;
        }
        QGuiApplication::clipboard()->setText(SelectedCellsText(*table));
    });
    table->addAction(copy);
}

} // namespace brelvix
