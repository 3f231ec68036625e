// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "window/Accessibility.h"

#include "widgets/ListAccessibility.h"
#include "window/ClickableLabel.h"
#include "window/MainWindow.h"

#include <QAccessibleWidget>

namespace brelvix {

namespace {

// The window's logo and its address label, by their object names.
const QString kLogoName = QStringLiteral("Image1");
const QString kHomePageLinkName = QStringLiteral("Label7");

// The maker's address: a link that opens the home page as a click does.
class TLinkAccessible : public QAccessibleWidget {
public:
    explicit TLinkAccessible(TClickableLabel* label)
        : QAccessibleWidget(label, QAccessible::Link) {}

    // An accessible name set on the label wins; the text shown stands in only where there is none.
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Name && own.isEmpty() ? Label()->text() : own;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            emit Label()->clicked();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    TClickableLabel* Label() const { return static_cast<TClickableLabel*>(widget()); }
};

// The window, whose children are its controls but the logo: the logo opens the same
// address as the link beside it, and a screen reader should meet that link once.
class TWindowAccessible : public QAccessibleWidget {
public:
    explicit TWindowAccessible(TMainWindow* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Controls().size()); }

    QAccessibleInterface* child(int index) const override {
        // Built once for the call, so that the range check and the lookup use the same list.
        const QWidgetList controls = Controls();
        return index >= 0 && index < controls.size()
                   ? QAccessible::queryAccessibleInterface(controls[index])
                   : nullptr;
    }

    // Looks in the same list as child(), so the indexes agree. The logo, or an interface whose
    // object is no widget, gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(Controls().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // Gathered afresh at each call in the order of the window's children, so controls added or
    // removed later are counted without any notice.
    QWidgetList Controls() const {
        auto* window = static_cast<TMainWindow*>(widget());
        QWidgetList controls;
        for (QObject* child : window->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            // A dialog can be a child object of the window too, but it is a window of its own and
            // not one of the controls.
            if (control && !control->isWindow() && control->objectName() != kLogoName) {
                controls << control;
            }
        }
        return controls;
    }
};

QAccessibleInterface* MakeAccessibleInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("brelvix::TMainWindow")) {
        return new TWindowAccessible(static_cast<TMainWindow*>(object));
    }
    if (className == QLatin1String("brelvix::TClickableLabel")) {
        auto* label = static_cast<TClickableLabel*>(object);
        // Other clickable labels, the logo among them, get no link interface here. Parent and
        // object name are read when the interface is made, and Qt keeps that interface for the
        // object, so both have to be set before it is first asked for.
        if (qobject_cast<TMainWindow*>(label->parentWidget()) &&
            label->objectName() == kHomePageLinkName) {
            return new TLinkAccessible(label);
        }
    }
    return nullptr;
}

} // namespace

// The two factories answer for different class names, so it does not matter which of them Qt asks
// first.
void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        InstallListAccessibleInterfaces();
        QAccessible::installFactory(MakeAccessibleInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

// To be called after the new name is set: the event carries no text, only word that the name of
// the control has changed, and a listener reads the name back from the control's interface. The
// event can live on the stack, as it is used only during the call.
void AnnounceNameChange(QObject* control) {
    QAccessibleEvent renamed(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

} // namespace brelvix
