// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "AccessibilityTest.h"
#include "BehaviourTest.h"
#include "KeyboardTest.h"
#include "LayoutTest.h"

#include <QApplication>
#include <QTest>

// The application object must exist before any widget. Each suite has its own scope, so it is
// destroyed before the next begins, and failures are summed so that later suites still run.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    int failures = 0;
    {
        LayoutTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        BehaviourTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        KeyboardTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        AccessibilityTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
