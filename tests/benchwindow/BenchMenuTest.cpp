// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The main window's way to the bench calculations: Ctrl+B and the menu of a right click on
// its background or logo strip start them, and nothing of the window's own runs for either.
#include "window/BenchMenu.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace brelvix;

class BenchMenuTest : public QObject {
    Q_OBJECT

private:
    // A right click at a place of a widget, as the window system reports it.
    static void RightClick(QWidget* widget, QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
    }

    // The menu that a right click opens, closed again; empty texts when none opened.
    static QStringList OpenedMenu() {
        QStringList texts;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                texts << action->text();
            }
            menu->close();
        }
        return texts;
    }

private slots:
    // In every field, Ctrl+B starts the bench window and changes nothing: no text typed, no
    // key-up check (which would put "Already present!" in the caption over a stored name).
    void ctrlBStartsTheBenchAndTouchesNothing() {
        for (const char* name : {"ComboBox1", "Edit2", "MolWeight_Edit"}) {
            const QByteArray file = test::TMainWindowFixture::TraceFile();
            test::TMainWindowFixture fixture(&file);
            QWidget& window = fixture.Create();
            int starts = 0;
            TBenchMenu menu(&window, [&starts] { ++starts; });
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto* field = window.findChild<QWidget*>(QString::fromLatin1(name));
            field->setFocus();
            const QString caption = window.windowTitle();
            const QString result = window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
            const QString text = qobject_cast<QComboBox*>(field)
                                     ? qobject_cast<QComboBox*>(field)->currentText()
                                     : qobject_cast<QLineEdit*>(field)->text();
            // Ctrl pressed, B pressed and released, Ctrl released.
            QTest::keyClick(field, Qt::Key_B, Qt::ControlModifier);
            QCOMPARE(starts, 1);
            QCOMPARE(window.windowTitle(), caption);
            QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), result);
            QCOMPARE(qobject_cast<QComboBox*>(field)
                         ? qobject_cast<QComboBox*>(field)->currentText()
                         : qobject_cast<QLineEdit*>(field)->text(),
                     text);
            // The keys after it are the window's again.
            QTest::keyClick(field, Qt::Key_Shift);
            if (QLatin1String(name) == QLatin1String("ComboBox1")) {
                QCOMPARE(window.windowTitle(), QStringLiteral("Already present!"));
            }
        }
    }

    // The background, a caption and the logo strip offer the entry; a field keeps its own
    // menu.
    void rightClickOffersTheBenchOutsideTheFields() {
        const QByteArray file = test::TMainWindowFixture::TraceFile();
        test::TMainWindowFixture fixture(&file);
        QWidget& window = fixture.Create();
        int starts = 0;
        TBenchMenu menu(&window, [&starts] { ++starts; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QPoint background;
        for (int y = 0; y < window.height() && background.isNull(); ++y) {
            for (int x = 60; x < window.width(); ++x) {
                if (!window.childAt(x, y)) {
                    background = QPoint(x, y);
                    break;
                }
            }
        }
        QVERIFY(!background.isNull());
        RightClick(&window, background);
        QCOMPARE(OpenedMenu(), QStringList{QStringLiteral("Bench calculations…")});
        auto* logo = window.findChild<QWidget*>(QStringLiteral("Image1"));
        RightClick(logo, QPoint(10, 100));
        QCOMPARE(OpenedMenu(), QStringList{QStringLiteral("Bench calculations…")});
        RightClick(window.findChild<QWidget*>(QStringLiteral("Label1")), QPoint(2, 2));
        QCOMPARE(OpenedMenu(), QStringList{QStringLiteral("Bench calculations…")});
        QCOMPARE(starts, 0);
        menu.Action()->trigger();
        QCOMPARE(starts, 1);
        QCOMPARE(menu.Action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));

        for (const char* name : {"Edit2", "MolWeight_Edit", "Edit1"}) {
            RightClick(window.findChild<QWidget*>(QString::fromLatin1(name)), QPoint(5, 5));
            const QStringList opened = OpenedMenu();
            QVERIFY2(!opened.contains(QStringLiteral("Bench calculations…")), name);
            QVERIFY2(!opened.isEmpty(), name);
        }
        QVERIFY(fixture.errors.isEmpty());
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BenchMenuTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BenchMenuTest.moc"
