// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchAccessibility.h"

#include "benchwindow/Announcer.h"
#include "benchwindow/BenchWindow.h"
#include "window/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace brelvix {

namespace {

// A unit or choice list: named by its label or its own name, its text the value; its
// children the open list and, where it has one, the text field.
class TListAccessible : public QAccessibleWidget {
public:
    explicit TListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    int childCount() const override { return List()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(List()->view());
        }
        return index == 1 && List()->lineEdit()
                   ? QAccessible::queryAccessibleInterface(List()->lineEdit())
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == List()->view()) {
            return 0;
        }
        return List()->lineEdit() && child->object() == List()->lineEdit() ? 1 : -1;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? List()->currentText() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = List()->isEditable();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != showMenuAction()) {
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

// The status object that says what changed: a notification, named by what it says.
class TAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(TAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<TAnnouncer*>(widget())->Text()
                                      : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeBenchInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("brelvix::TAnnouncer")) {
        return new TAnnouncerAccessible(static_cast<TAnnouncer*>(object));
    }
    if (className == QLatin1String("brelvix::TBenchWindow")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String("QComboBox")) {
        return new TListAccessible(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

} // namespace

void InstallBenchAccessibleInterfaces() {
    static const bool installed = [] {
        InstallAccessibleInterfaces();
        QAccessible::installFactory(MakeBenchInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace brelvix
