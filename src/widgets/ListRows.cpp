// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "widgets/ListRows.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace brelvix {

TListRows::TListRows(QWidget* parent) : QTableView(parent) {
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TListRows::FitRowHeight() {
    QStandardItemModel probe;
    probe.appendRow(new QStandardItem(QStringLiteral("Xg")));
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int height = itemDelegate()->sizeHint(option, probe.index(0, 0)).height();
    QHeaderView* header = verticalHeader();
    if (height > 0 && header->defaultSectionSize() != height) {
        // Unannounced: each row would be announced on its own, a million times over.
        const QSignalBlocker quiet(header);
        header->setDefaultSectionSize(height);
        updateGeometries();
        viewport()->update();
    }
}

// Home and End go to the first and the last row, as in a list, not along the one column.
QModelIndex TListRows::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveHome || action == MoveEnd) {
        modifiers |= Qt::ControlModifier;
    }
    return QTableView::moveCursor(action, modifiers);
}

void TListRows::Announce(QAccessible::Event event, const QModelIndex& index) {
    if (QAccessible::isActive() && index.isValid()) {
        QAccessibleEvent announcement(this, event);
        announcement.setChild(index.row());
        QAccessible::updateAccessibility(&announcement);
    }
}

void TListRows::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    Announce(QAccessible::Focus, current);
    QAbstractItemView::currentChanged(current, previous);
}

void TListRows::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    Announce(QAccessible::SelectionAdd, selected.indexes().value(0));
    Announce(QAccessible::SelectionRemove, deselected.indexes().value(0));
    QAbstractItemView::selectionChanged(selected, deselected);
}

} // namespace brelvix
