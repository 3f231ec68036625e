// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "widgets/ListRows.h"

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>

namespace brelvix {

// Places, paints, scrolls and selects rows by arithmetic on three numbers: the model's row count,
// the row height and the vertical scroll bar's value, which is the number of the top row.
// visualRect() turns a row into a place and indexAt() a place into a row; painting uses the same
// sum. A change of rows or height has to pass through updateGeometries(), which sets the scroll
// range and so keeps the top row within the model. rowHeight_ must stay at least 1, since several
// methods divide by it.
TListRows::TListRows(QWidget* parent)
    : QAbstractItemView(parent),
      // A table's rows start at its header's height until the list first opens.
      rowHeight_(std::max(
          1, style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, this))) {
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// Measures a sample item in a model of its own, so it works while the list is empty and costs the
// same for any number of rows.
void TListRows::FitRowHeight() {
    QStandardItemModel probe;
    probe.appendRow(new QStandardItem(QStringLiteral("Xg")));
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The rows keep the height they have always had: a line of the font with a header
    // row's margins above and below, or more where the delegate asks for it.
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // With a font 17 high and a header margin of 4, the second value is 17 + 8 = 25; a delegate
    // that asks for 21 gets 25, one that asks for 30 gets 30.
    const int height = std::max(itemDelegate()->sizeHint(option, probe.index(0, 0)).height(),
                                fontMetrics().height() + margins);
    // A height of 0 is never stored, as rowHeight_ is a divisor.
    if (height > 0 && height != rowHeight_) {
        rowHeight_ = height;
        updateGeometries();
        viewport()->update();
    }
}

void TListRows::setModel(QAbstractItemModel* model) {
    // Without this, a model that is no longer shown would go on calling RowsChanged() here at each
    // removal.
    if (QAbstractItemModel* old = this->model()) {
        disconnect(old, &QAbstractItemModel::rowsRemoved, this, nullptr);
    }
    QAbstractItemView::setModel(model);
    if (model != nullptr) {
        // The view's base class hears of a removal only for its own bookkeeping.
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { RowsChanged(); });
    }
}

int TListRows::RowCount() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int TListRows::TopRow() const {
    return verticalScrollBar()->value();
}

// The division drops a row that is only partly in view: a viewport 110 high with rows of 20 gives
// 5. With 3 rows in the model it gives 3, and with none 1, so a page step is never 0.
int TListRows::RowsInView() const {
    return std::max(1, std::min(RowCount(), viewport()->height() / rowHeight_));
}

QModelIndex TListRows::RowIndex(int row) const {
    return model() != nullptr ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

// The range is set before the redraw because a shorter range can pull the scroll bar, and with it
// the top row, back.
void TListRows::RowsChanged() {
    updateGeometries();
    viewport()->update();
}

int TListRows::verticalOffset() const {
    return TopRow() * rowHeight_;
}

bool TListRows::isIndexHidden(const QModelIndex& /*index*/) const {
    return false;
}

// Not clipped to the viewport: with row 10 on top and rows 20 high, row 12 is at y = 40 and row 8
// at y = -40. An index of another parent or column gets an empty rectangle.
QRect TListRows::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0) {
        return {};
    }
    return {0, (index.row() - TopRow()) * rowHeight_, viewport()->width(), rowHeight_};
}

QModelIndex TListRows::indexAt(const QPoint& point) const {
    // A negative y is refused here because division rounds towards zero: -5 / 20 is 0 and would
    // pass for the top row.
    if (point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0) {
        return {};
    }
    const int row = TopRow() + point.y() / rowHeight_;
    return row < RowCount() ? RowIndex(row) : QModelIndex();
}

int TListRows::sizeHintForRow(int row) const {
    return model() != nullptr && row >= 0 && row < RowCount() ? rowHeight_ : -1;
}

void TListRows::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.parent() != rootIndex()) {
        return;
    }
    // setValue() below is held to the scroll bar's range, which may still be that of an earlier
    // row count or height, so the range is renewed first.
    updateGeometries();
    const int row = index.row();
    const int inView = RowsInView();
    int top = TopRow();
    switch (hint) {
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - inView + 1;
        break;
    case PositionAtCenter:
        // With 5 rows in view, row 20 gives a top row of 18 and has two rows on either side; with
        // 4 in view the top is 19, one row above and two below.
        top = row - (inView - 1) / 2;
        break;
    case EnsureVisible:
        if (row < top) {
            top = row;
        } else if (row >= top + inView) {
            top = row - inView + 1;
        }
        break;
    }
    // A top row worked out beyond either end is pulled into the range here, so the cases above
    // need no checks: centring row 1 among 5 gives -1 and ends at 0.
    verticalScrollBar()->setValue(top);
}

// Only answers where a key leads; the base class makes the move. Without a current row any key
// leads to the first.
QModelIndex TListRows::moveCursor(CursorAction action, Qt::KeyboardModifiers /*modifiers*/) {
    const int count = RowCount();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return RowIndex(0);
    }
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= RowsInView();
        break;
    case MovePageDown:
        row += RowsInView();
        break;
    // Home and End go to the first and the last row, as in a list.
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    // Moves stop at the ends and do not wrap: a page of 5 up from row 3 gives -2 and lands on row
    // 0.
    return RowIndex(std::clamp(row, 0, count - 1));
}

void TListRows::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    // Normalized, so that a rectangle drawn upwards still has its upper corner as the first row.
    const QRect area = rect.normalized();
    const QModelIndex first = indexAt(area.topLeft());
    const QModelIndex last = indexAt(area.bottomRight());
    if (selectionModel() == nullptr || !first.isValid() || !last.isValid()) {
        return;
    }
    selectionModel()->select(QItemSelection(first, last), command);
}

QRegion TListRows::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int width = viewport()->width();
    const int topRow = TopRow();
    // Rows beyond the viewport's reach are clipped first, so that no place overflows.
    const int lastShown = topRow + viewport()->height() / rowHeight_ + 1;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > 0) {
            continue;
        }
        // With rows 0 to 999999 selected, row 10 on top, a viewport 110 high and rows of 20,
        // lastShown is 16 and one rectangle 140 high covers rows 10 to 16.
        const int first = std::max(range.top(), topRow);
        const int last = std::min(range.bottom(), lastShown);
        if (first <= last) {
            region +=
                QRect(0, (first - topRow) * rowHeight_, width, (last - first + 1) * rowHeight_);
        }
    }
    return region;
}

void TListRows::initViewItemOption(QStyleOptionViewItem* option) const {
    QAbstractItemView::initViewItemOption(option);
    // Lets the style fill a selected row over its whole width, not just behind the text.
    option->showDecorationSelected = true;
}

void TListRows::paintEvent(QPaintEvent* event) {
    const int count = RowCount();
    if (count == 0) {
        return;
    }
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Each row starts again from this state, so that flags set for one row do not carry over to
    // the next.
    const QStyle::State state = option.state;
    const QRect area = event->rect();
    const int topRow = TopRow();
    // Only rows touched by the area to repaint are drawn: with row 10 on top and rows 20 high, an
    // area from y = 45 to 100 gives rows 12 to 15.
    const int first = topRow + std::max(0, area.top()) / rowHeight_;
    const int last = std::min(count - 1, topRow + std::max(0, area.bottom()) / rowHeight_);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    const QModelIndex hovered = viewport()->underMouse()
                                    ? indexAt(viewport()->mapFromGlobal(QCursor::pos()))
                                    : QModelIndex();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = RowIndex(row);
        option.rect = QRect(0, (row - topRow) * rowHeight_, viewport()->width(), rowHeight_);
        option.state = state;
        option.features.setFlag(QStyleOptionViewItem::Alternate,
                                alternatingRowColors() && row % 2 == 1);
        if (selectionModel() != nullptr && selectionModel()->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (index == hovered) {
            option.state |= QStyle::State_MouseOver;
        }
        if (state & QStyle::State_Enabled) {
            // The colour group is set in both branches because the option is reused: after a
            // disabled row, the next enabled one would otherwise keep the greyed colours.
            if (model()->flags(index) & Qt::ItemIsEnabled) {
                option.palette.setCurrentColorGroup(QPalette::Normal);
            } else {
                option.state &= ~QStyle::State_Enabled;
                option.palette.setCurrentColorGroup(QPalette::Disabled);
            }
        }
        if (focused && index == current) {
            option.state |= QStyle::State_HasFocus;
        }
        // The row's panel goes first, since the delegate paints over it.
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void TListRows::updateGeometries() {
    const int inView = RowsInView();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(inView);
    // The largest value is the top row of the last full page: 100 rows with 8 in view scroll from
    // 0 to 92, and a list that fits whole does not scroll.
    verticalScrollBar()->setRange(0, std::max(0, RowCount() - inView));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void TListRows::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // The few rows in view are drawn again, from the new top row.
    viewport()->update();
}

void TListRows::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    RowsChanged();
}

void TListRows::Announce(QAccessible::Event event, const QModelIndex& index) {
    // No event is built while no assistive technology listens, and an invalid index, such as a
    // cleared current row, is passed over.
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
    // value(0) gives an invalid index for an empty selection, which Announce() drops. One index is
    // enough, as the list has single selection.
    Announce(QAccessible::SelectionAdd, selected.indexes().value(0));
    Announce(QAccessible::SelectionRemove, deselected.indexes().value(0));
    QAbstractItemView::selectionChanged(selected, deselected);
}

} // namespace brelvix
