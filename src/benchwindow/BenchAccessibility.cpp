// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchAccessibility.h"

#include "benchwindow/Announcer.h"
#include "benchwindow/BenchWindow.h"
#include "widgets/ListAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace brelvix {

namespace {

// The status object that says what changed: a notification, named by what it says.
class TAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(TAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    // The name is taken from the announcer at each query, so nothing has to be updated here when
    // its text changes.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<TAnnouncer*>(widget())->Text()
                                      : QAccessibleWidget::text(t);
    }
};

// Qt passes the class name with its namespace, so both names must be spelled in full. The
// interface it gets back belongs to Qt.
QAccessibleInterface* MakeBenchInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("brelvix::TAnnouncer")) {
        return new TAnnouncerAccessible(static_cast<TAnnouncer*>(object));
    }
    if (className == QLatin1String("brelvix::TBenchWindow")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    // Null means "not mine": Qt goes on to the other factories and base classes.
    return nullptr;
}

} // namespace

void InstallBenchAccessibleInterfaces() {
    // A static local is initialised once, so later calls do not install the factories a second
    // time.
    static const bool installed = [] {
        InstallListAccessibleInterfaces();
        QAccessible::installFactory(MakeBenchInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace brelvix
