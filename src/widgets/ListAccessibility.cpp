// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "widgets/ListAccessibility.h"

#include "widgets/ComboBox.h"
#include "widgets/ListRows.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

namespace brelvix {

namespace {

// A drop-down list, ours (TComboBox) or Qt's: named by its label, its text its value; its
// children the open list and, where it has one, the text field, as in Qt's own. Showing
// the menu and pressing both open or close it.
class TDropDownAccessible : public QAccessibleWidget {
public:
    explicit TDropDownAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    // An editable list has the text field as its second child. Like child() and indexOfChild(),
    // this asks for lineEdit() on every call, so the three agree even if the list becomes editable
    // later.
    int childCount() const override { return List()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(List()->view());
        }
        return index == 1 && List()->lineEdit()
                   ? QAccessible::queryAccessibleInterface(List()->lineEdit())
                   : nullptr;
    }

    // The reverse of child(). lineEdit() is tested before the comparison because an interface
    // without an object, such as a TListItemAccessible, would otherwise equal the missing field of
    // a list that is not editable and be reported as child 1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == List()->view()) {
            return 0;
        }
        return List()->lineEdit() && child->object() == List()->lineEdit() ? 1 : -1;
    }

    // Only Value is read from the current text. Name and the rest go to QAccessibleWidget, which
    // finds the name through the label whose buddy the list is.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? List()->currentText() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = List()->isEditable();
        state.expandable = true;
        // The same test decides in doAction() whether to open or close, so the state told here and
        // the effect of the next action agree.
        state.expanded = List()->view()->isVisible();
        return state;
    }

    // The two names put in front are the ones doAction() handles itself; it hands the others back
    // to the base class.
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (List()->view()->isVisible()) {
            List()->hidePopup();
        } else {
            List()->showPopup();
        }
    }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// One entry of an open list, by its row: no state of its own.
class TListItemAccessible : public QAccessibleInterface {
public:
    TListItemAccessible(QAbstractItemView* rows, int row) : rows_(rows), row_(row) {}

    int Row() const { return row_; }
    const QAbstractItemView* Rows() const { return rows_; }

    // The row is checked against the present row count at every call. With row_ at 5, a model cut
    // to 5 rows makes the item invalid, and a sixth row makes it valid again, now with that row's
    // text.
    bool isValid() const override {
        return rows_ && rows_->model() && row_ < rows_->model()->rowCount(rows_->rootIndex());
    }
    // No QObject stands behind a row, so Qt cannot find this interface by object;
    // TOpenListAccessible keeps its id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return rows_ ? rows_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(rows_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    // Read from the model each time, so a refilled list gives its new text through the items
    // already made.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? Index().data(Qt::DisplayRole).toString()
                                                   : QString();
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect shown = rows_->visualRect(Index());
        // visualRect() answers in the viewport's coordinates, so the viewport, not the view with
        // its frame, has to map them to the screen.
        return QRect(rows_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        const QModelIndex index = Index();
        state.selected = rows_->selectionModel()->isSelected(index);
        state.focused = rows_->hasFocus() && rows_->currentIndex() == index;
        // visualRect() does not clip: with row 10 on top and rows 20 high, row 3 lies at y = -140
        // and misses the viewport, so it is told as offscreen.
        if (!rows_->isVisible() ||
            !rows_->viewport()->rect().intersects(rows_->visualRect(index))) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

private:
    // Uses the view and its model untested, so callers check isValid() first.
    QModelIndex Index() const { return rows_->model()->index(row_, 0, rows_->rootIndex()); }

    // Turns null when the view is destroyed, which isValid() and window() test for.
    QPointer<QAbstractItemView> rows_;
    int row_;
};

// An open list: a list whose children are its entries, each made when first asked for.
// It belongs to its drop-down list and carries its name. The view announces the entry the
// user moves to by its row, which is the index of that entry here.
class TOpenListAccessible : public QAccessibleWidget {
public:
    explicit TOpenListAccessible(TListRows* rows) : QAccessibleWidget(rows, QAccessible::List) {}

    // The entries are registered with Qt by id and have no object whose end would remove them, so
    // they are deleted here.
    ~TOpenListAccessible() override {
        for (const QAccessible::Id id : std::as_const(items_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override {
        const QAbstractItemModel* model = Rows()->model();
        return model ? model->rowCount(Rows()->rootIndex()) : 0;
    }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // value() gives 0 for a row not asked for yet, and 0 is no id that registration hands out.
        // A row met before gets the same interface again.
        if (const QAccessible::Id id = items_.value(index)) {
            return QAccessible::accessibleInterface(id);
        }
        auto* item = new TListItemAccessible(Rows(), index);
        // Registration hands the item over to Qt; the id kept here is what finds it again and what
        // the destructor deletes it by.
        items_.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    // The cast turns away null and interfaces of other kinds, the comparison of views turns away
    // entries of another open list, and isValid() those whose row has gone.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* item = dynamic_cast<const TListItemAccessible*>(child);
        return item && item->Rows() == Rows() && item->isValid() ? item->Row() : -1;
    }

    // The point comes in screen coordinates, while indexAt() expects the viewport's. A point on no
    // row gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = Rows()->indexAt(Rows()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        // Without a current entry the row is -1, which child() answers with null.
        return Rows()->hasFocus() ? child(Rows()->currentIndex().row()) : nullptr;
    }

    // Skips the popup frame between the two, so that parent() leads back to the interface whose
    // child 0 is this list.
    QAccessibleInterface* parent() const override {
        if (TComboBox* list = DropDown()) {
            return QAccessible::queryAccessibleInterface(list);
        }
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // parent() is asked only when there is a drop-down list; otherwise the name would be
            // borrowed from whatever widget the view happens to sit in.
            if (QAccessibleInterface* list = DropDown() ? parent() : nullptr) {
                return list->text(QAccessible::Name);
            }
        }
        return QAccessibleWidget::text(t);
    }

private:
    TListRows* Rows() const { return static_cast<TListRows*>(widget()); }

    // The list's popup frame is a child of the drop-down list it opens from.
    TComboBox* DropDown() const {
        for (QObject* above = Rows()->parent(); above; above = above->parent()) {
            if (auto* list = qobject_cast<TComboBox*>(above)) {
                return list;
            }
        }
        return nullptr;
    }

    // Ids by row, changed from the const child(). Entries past the end stay here after a removal:
    // child() checks the range first, and they serve again when the list grows.
    mutable QHash<int, QAccessible::Id> items_;
};

QAccessibleInterface* MakeListInterface(const QString& className, QObject* object) {
    // Asked for each class from the object's own up, so a TComboBox is met here as a
    // QComboBox.
    if (className == QLatin1String("QComboBox")) {
        return new TDropDownAccessible(static_cast<QComboBox*>(object));
    }
    if (className == QLatin1String("brelvix::TListRows")) {
        return new TOpenListAccessible(static_cast<TListRows*>(object));
    }
    // Null lets Qt go on to the other factories and then to the next class up.
    return nullptr;
}

} // namespace

void InstallListAccessibleInterfaces() {
    // The initializer of a local static runs on the first call only, and that keeps the factory
    // from being installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(MakeListInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace brelvix
