// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QTableView>

namespace brelvix {

// The open list of a drop-down list: one column of rows of one height. A table view places
// its rows by that one height; a list view places every row one by one, even with uniform
// item sizes, after each refill: a cost in proportion to the compound table. To assistive
// technology it is a list of list items (see ListAccessibility.h).
class TListRows : public QTableView {
    Q_OBJECT

public:
    explicit TListRows(QWidget* parent = nullptr);

    // Every row as high as a row of the list's font wants to be.
    void FitRowHeight();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A table view announces the entry it moves to or selects by its place in a table with
    // headers; as a list, each is announced by its row.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    void Announce(QAccessible::Event event, const QModelIndex& index);
};

} // namespace brelvix
