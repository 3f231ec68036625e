// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractItemView>
#include <QAccessible>

namespace brelvix {

// The open list of a drop-down list: one column of rows of one height, scrolled a row at a
// time. A row's place is its number times that height, so the view keeps nothing per row: a
// refill, an insert or a removal costs the same for ten entries as for a million (a table
// view's header keeps a record per row and walks them at every removal; a list view places
// every row one by one after each refill). To assistive technology it is a list of list
// items (see ListAccessibility.h).
class TListRows : public QAbstractItemView {
    Q_OBJECT

public:
    explicit TListRows(QWidget* parent = nullptr);

    // Every row as high as a row of the list's font wants to be.
    void FitRowHeight();

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    int sizeHintForRow(int row) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    // Announced by its row, as in a list, not by its place in a table.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    int RowCount() const;
    int TopRow() const;
    // Rows that fit whole into the viewport, at least one.
    int RowsInView() const;
    QModelIndex RowIndex(int row) const;
    void RowsChanged();
    void Announce(QAccessible::Event event, const QModelIndex& index);

    int rowHeight_;
};

} // namespace brelvix
