// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "KeyboardTest.h"

#include "MainWindowFixture.h"
#include "widgets/ComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Shared by most tests, which hand its address to their fixture. The tests count on Acetic acid
// being entry 0 and Sodium chloride entry 3.
const QByteArray kTrace = TMainWindowFixture::TraceFile();
// "Calcium chloride" is both an entry of its own and the start of the next one's name, so cutting
// " dihydrate", ten characters, off the second leaves the name of the first. Once loaded there are
// five entries, with the dihydrate at index 1.
const QByteArray kCalcium = "Calcium chloride\t110.98\r\nCalcium chloride dihydrate\t147.01\r\n"
                            "Sodium chloride\t58.44\r\n";

// Creates the window, shows it and waits until it is active, because the keys sent later go to
// whichever widget has the focus. A QVERIFY cannot stand in a function that returns a value, so a
// window that stays inactive ends the whole run through qFatal.
TMainWindow& Shown(TMainWindowFixture& fixture) {
    TMainWindow& mainWindow = fixture.Create();
    mainWindow.show();
    if (!QTest::qWaitForWindowActive(&mainWindow)) {
        qFatal("the window did not become active");
    }
    return mainWindow;
}

// A key as the window system delivers it: to the window, which hands it to the focused
// widget or to the open list.
void Press(TMainWindow& mainWindow, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           int times = 1) {
    // Each round is a complete press and release, so whatever the window does on key-up happens
    // after each one, not once at the end.
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(mainWindow.windowHandle(), key, modifiers);
    }
}

// Sends one key click per character up to the terminating zero. The character itself is passed on
// as the typed text, so capitals arrive as capitals without a Shift modifier.
void Type(TMainWindow& mainWindow, const char* text) {
    for (const char* c = text; *c; ++c) {
        QTest::keyClick(mainWindow.windowHandle(), *c);
    }
}

// Gives an empty string when nothing has the focus, so that a comparison fails with a readable
// message instead of a null pointer being followed.
QString Focused() {
    QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QString();
}

// A click on a list's arrow opens the list.
void ClickArrow(TComboBox* list) {
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(list->width() - 6, 12));
}

// The view lives in the popup, so it is visible just while the list is dropped down.
bool ListIsOpen(TComboBox* list) {
    return list->view()->isVisible();
}

// Answers the next modal dialog with a key once it is up and active; inspect sees it first.
void AnswerNextDialog(Qt::Key key, std::function<void(QWidget*)> inspect = {}) {
    // Call this before the action that opens the dialog: a modal dialog keeps its caller waiting
    // in an event loop of its own, and only a timer firing in that loop can answer it. The
    // function returns at once, and the timer lives on the heap until it has answered. If no
    // dialog comes, it goes on polling and would answer a later one.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, key, inspect] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The key is sent to the dialog's native window, so both that window and its visibility
        // are needed first; until then the next tick looks again 10 ms later.
        if (!dialog || !dialog->windowHandle() || !dialog->isVisible()) {
            return;
        }
        // Activation is only a request to the window system, so the key waits for a later tick
        // that finds the dialog active.
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            return;
        }
        // Stopped before inspect and the key, so that events handled meanwhile cannot start a
        // second answer. The inspection has to precede the key, which may close the dialog.
        timer->stop();
        timer->deleteLater();
        if (inspect) {
            inspect(dialog);
        }
        QTest::keyClick(dialog->windowHandle(), key);
    });
    timer->start();
}

// Notches of the wheel turned towards the user, over the middle of a list.
void Wheel(QWidget* list, int notches) {
    // The event goes straight to the list, wherever the real pointer is. An angle of -120 is one
    // notch towards the user, and each notch is sent as an event of its own, so two notches can
    // give two selections.
    const QPointF at(list->width() / 2.0, list->height() / 2.0);
    for (int i = 0; i < notches; ++i) {
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
    }
}

// The platform's order of GNOME: No left of Yes.
class TGnomeButtonOrder : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Overrides the button order alone; other hints go to the wrapped style, so the dialogs
    // otherwise look and behave as before.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_DialogButtonLayout) {
            return QDialogButtonBox::GnomeLayout;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void KeyboardTest::tabAndShiftTabGoRoundFromEveryField() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = Shown(fixture);
    const TWindowControls ui(mainWindow);
    const QStringList order = {"Edit1",     "ComboBox1", "Edit2",
                               "ComboBox2", "ComboBox3", "MolWeight_Edit"};
    // Setting the focus from code sends no key, so the round starts from a known field without a
    // key-up having run.
    ui.Edit1->setFocus(Qt::OtherFocusReason);
    QStringList forwards;
    for (int i = 0; i < 12; ++i) {
        Press(mainWindow, Qt::Key_Tab);
        forwards << Focused();
    }
    // Twelve steps are twice round the six fields. From Edit1 the first five lead to ComboBox1 up
    // to MolWeight_Edit, the next six are a whole round from Edit1, and the last is back on Edit1,
    // which is where the backward round starts.
    QCOMPARE(forwards, order.mid(1) + order + order.mid(0, 1));
    QStringList backwards;
    for (int i = 0; i < 12; ++i) {
        Press(mainWindow, Qt::Key_Tab, Qt::ShiftModifier);
        backwards << Focused();
    }
    // Shift+Tab from Edit1 wraps to MolWeight_Edit, so each backward round is the order read from
    // its end and finishes on Edit1.
    QStringList reversed(order.rbegin(), order.rend());
    QCOMPARE(backwards, reversed + reversed);
    // Tab typed nothing into the number fields on the way.
    QCOMPARE(ui.Edit2->text(), QStringLiteral("1"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("60.050000"));
    QCOMPARE(fixture.errors, QStringList());
}

void KeyboardTest::tabIntoTheCompoundAndWeightFieldsRunsTheKeyUpCheck() {
    {
        // Each block has its own fixture and window, because the key-up check changes the buttons
        // and the caption and would spoil the starting state of the next block.
        TMainWindowFixture fixture(&kTrace);
        TMainWindow& mainWindow = Shown(fixture);
        const TWindowControls ui(mainWindow);
        ui.Edit1->setFocus(Qt::OtherFocusReason);
        // The string has one place each for Add, Update and Delete, with a dash for a button not
        // on offer. "--D" is the state before any key-up check.
        QCOMPARE(Buttons(mainWindow), QStringLiteral("--D"));
        // The press moves the focus and the release then reaches the field just entered, which is
        // why arriving by Tab is enough to run that field's check.
        Press(mainWindow, Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("ComboBox1"));
        // Acetic acid is stored; 60.050000 differs from 60.05.
        QCOMPARE(Buttons(mainWindow), QStringLiteral("-UD"));
        QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Already present!"));
    }
    {
        TMainWindowFixture fixture(&kTrace);
        TMainWindow& mainWindow = Shown(fixture);
        const TWindowControls ui(mainWindow);
        ui.ComboBox3->setFocus(Qt::OtherFocusReason);
        Press(mainWindow, Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("MolWeight_Edit"));
        QCOMPARE(Buttons(mainWindow), QStringLiteral("-UD"));
    }
    {
        // Into the amount field: no check there.
        TMainWindowFixture fixture(&kTrace);
        TMainWindow& mainWindow = Shown(fixture);
        Press(mainWindow, Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("Edit2"));
        QCOMPARE(Buttons(mainWindow), QStringLiteral("--D"));
    }
}

namespace {

// The ways in which a list could run its selection handler without the user having selected
// anything. The table stores them as int, and the test casts them back.
enum class THiddenCase {
    Tab,
    ClickIntoAmount,
    OpenOwnListByKey,
    OpenOwnListByMouse,
    OpenOtherList,
    DeleteAnsweredNein,
    DeleteAnsweredJa,
    OpenListAfterAdd,
    OpenListAfterUpdate
};

} // namespace

// Each row names an action and the name and weight expected after it. In the first five rows the
// field reads "Calcium chloride" while the weight is still the dihydrate's 147.010000. Had the
// action run the handler for the visible name, the weight would have become that of the entry with
// 110.98, so the unchanged weight shows that it did not.
void KeyboardTest::onlyTheUsersSelectionRunsAListsHandler_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("weight");
    const QString dihydrate = QStringLiteral("Calcium chloride dihydrate");
    const QString cut = QStringLiteral("Calcium chloride");
    const QString stored = QStringLiteral("147.010000");
    auto row = [](const char* title, THiddenCase action, const QString& name,
                  const QString& weight) {
        QTest::newRow(title) << static_cast<int>(action) << name << weight;
    };
    row("focus out by Tab", THiddenCase::Tab, cut, stored);
    row("focus out by a click into the amount", THiddenCase::ClickIntoAmount, cut, stored);
    row("opening its own list by F4", THiddenCase::OpenOwnListByKey, cut, stored);
    row("opening its own list by the mouse", THiddenCase::OpenOwnListByMouse, cut, stored);
    row("opening another list", THiddenCase::OpenOtherList, cut, stored);
    // The list is refilled and the same position selected; the weight stays.
    row("the delete question answered Nein", THiddenCase::DeleteAnsweredNein, dihydrate, stored);
    // With the dihydrate gone from index 1, the entry behind it moves up to that index. Its name
    // appears, but the weight field keeps 147.010000 because no selection handler ran.
    row("the delete question answered Ja", THiddenCase::DeleteAnsweredJa,
        QStringLiteral("DNA (double-stranded)"), stored);
    // Add and Update write the typed name back; the typed weight stays as typed.
    row("opening the list after Add", THiddenCase::OpenListAfterAdd, QStringLiteral("Zinc"),
        QStringLiteral("136.29"));
    row("opening the list after Update", THiddenCase::OpenListAfterUpdate, dihydrate,
        QStringLiteral("150"));
}

// Works in two steps, each a switch over the same action. The first brings the fields to a state
// where text and selection may disagree; the second does the thing that must not count as a
// selection. The spies have to read zero after both.
void KeyboardTest::onlyTheUsersSelectionRunsAListsHandler() {
    QFETCH(int, action);
    QFETCH(QString, name);
    QFETCH(QString, weight);
    const auto hidden = static_cast<THiddenCase>(action);
    TMainWindowFixture fixture(&kCalcium);
    // The delete rows answer a dialog on the screen with a key through AnswerNextDialog, so the
    // question has to be a real one.
    fixture.realQuestion = true;
    TMainWindow& mainWindow = Shown(fixture);
    const TWindowControls ui(mainWindow);
    QCOMPARE(Focused(), QStringLiteral("ComboBox1"));
    // The user's own selection: Calcium chloride dihydrate by the arrow key.
    Press(mainWindow, Qt::Key_Down);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Calcium chloride dihydrate"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("147.010000"));
    // Puts the caret behind the name with nothing marked. Otherwise the first Backspace could
    // remove a marked stretch instead of one character, and ten would not leave "Calcium
    // chloride".
    Press(mainWindow, Qt::Key_End);
    // Created after the Down key on purpose: that one is a genuine selection and must not be
    // counted.
    QSignalSpy compoundSelections(ui.ComboBox1, &TComboBox::userSelected);
    QSignalSpy sourceSelections(ui.ComboBox2, &TComboBox::userSelected);
    QSignalSpy targetSelections(ui.ComboBox3, &TComboBox::userSelected);
    const int deletesAsked = fixture.questions;

    switch (hidden) {
    case THiddenCase::Tab:
    case THiddenCase::ClickIntoAmount:
    case THiddenCase::OpenOwnListByKey:
    case THiddenCase::OpenOwnListByMouse:
    case THiddenCase::OpenOtherList:
        // Backspace ten times: "Calcium chloride", the name of another entry.
        Press(mainWindow, Qt::Key_Backspace, Qt::NoModifier, 10);
        QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Calcium chloride"));
        break;
    case THiddenCase::DeleteAnsweredNein:
    case THiddenCase::DeleteAnsweredJa:
        // The same text by the Delete key, which keeps the entry selected.
        Press(mainWindow, Qt::Key_Left, Qt::NoModifier, 10);
        // Ten steps left put the caret before " dihydrate", and ten Deletes take those ten
        // characters away.
        Press(mainWindow, Qt::Key_Delete, Qt::NoModifier, 10);
        QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Calcium chloride"));
        // The text now names entry 0 while index 1 is still selected. The delete question below
        // therefore concerns the dihydrate, not the name that can be read in the field.
        QCOMPARE(ui.ComboBox1->currentIndex(), 1);
        break;
    case THiddenCase::OpenListAfterAdd:
        Press(mainWindow, Qt::Key_A, Qt::ControlModifier);
        Type(mainWindow, "Zinc");
        // Four Tabs lead from ComboBox1 over Edit2, ComboBox2 and ComboBox3 to the weight field.
        Press(mainWindow, Qt::Key_Tab, Qt::NoModifier, 4);
        QCOMPARE(Focused(), QStringLiteral("MolWeight_Edit"));
        Press(mainWindow, Qt::Key_A, Qt::ControlModifier);
        // Typed with a comma, which the field's key filter turns into a point; the table expects
        // "136.29".
        Type(mainWindow, "136,29");
        // Zinc is not stored yet, so Add is the only button on offer. Its click takes the count
        // from 5 to 6.
        QCOMPARE(Buttons(mainWindow), QStringLiteral("A--"));
        QTest::mouseClick(ui.AddSpeedButton, Qt::LeftButton);
        QCOMPARE(fixture.Compounds().Count(), 6);
        break;
    case THiddenCase::OpenListAfterUpdate:
        Press(mainWindow, Qt::Key_Tab, Qt::NoModifier, 4);
        Press(mainWindow, Qt::Key_A, Qt::ControlModifier);
        Type(mainWindow, "150");
        // The name is stored and 150 differs from 147.01, so Update is offered next to Delete.
        QCOMPARE(Buttons(mainWindow), QStringLiteral("-UD"));
        QTest::mouseClick(ui.UpdateSpeedButton, Qt::LeftButton);
        QCOMPARE(fixture.Compounds().At(1).mw, 150.0);
        break;
    }
    // Everything so far was the user's typing into names, which selects nothing.
    QCOMPARE(compoundSelections.count(), 0);
    QCOMPARE(sourceSelections.count() + targetSelections.count(), 0);

    switch (hidden) {
    case THiddenCase::Tab:
        Press(mainWindow, Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("Edit2"));
        break;
    case THiddenCase::ClickIntoAmount:
        QTest::mouseClick(ui.Edit2, Qt::LeftButton);
        QCOMPARE(Focused(), QStringLiteral("Edit2"));
        break;
    // Opening and closing a popup may take a few turns of the event loop, hence the QTRY checks.
    // Escape leaves the list without picking anything.
    case THiddenCase::OpenOwnListByKey:
        Press(mainWindow, Qt::Key_F4);
        QTRY_VERIFY(ListIsOpen(ui.ComboBox1));
        Press(mainWindow, Qt::Key_Escape);
        QTRY_VERIFY(!ListIsOpen(ui.ComboBox1));
        break;
    case THiddenCase::OpenOwnListByMouse:
    case THiddenCase::OpenListAfterAdd:
    case THiddenCase::OpenListAfterUpdate:
        ClickArrow(ui.ComboBox1);
        QTRY_VERIFY(ListIsOpen(ui.ComboBox1));
        Press(mainWindow, Qt::Key_Escape);
        QTRY_VERIFY(!ListIsOpen(ui.ComboBox1));
        break;
    case THiddenCase::OpenOtherList:
        ClickArrow(ui.ComboBox3);
        QTRY_VERIFY(ListIsOpen(ui.ComboBox3));
        Press(mainWindow, Qt::Key_Escape);
        QTRY_VERIFY(!ListIsOpen(ui.ComboBox3));
        break;
    case THiddenCase::DeleteAnsweredNein:
    case THiddenCase::DeleteAnsweredJa:
        // Set up before the click, because the click does not return until the dialog has been
        // answered. Return presses the default button, Ja, and Escape stands for Nein.
        AnswerNextDialog(hidden == THiddenCase::DeleteAnsweredJa ? Qt::Key_Return : Qt::Key_Escape);
        QTest::mouseClick(ui.DeleteSpeedButton, Qt::LeftButton);
        QCOMPARE(fixture.questions, deletesAsked + 1);
        // Ja removes one of the five entries and Nein leaves all five, so the row also shows that
        // the answer reached the question.
        QCOMPARE(fixture.Compounds().Count(), hidden == THiddenCase::DeleteAnsweredJa ? 4 : 5);
        break;
    }
    QCOMPARE(compoundSelections.count(), 0);
    QCOMPARE(sourceSelections.count() + targetSelections.count(), 0);
    QCOMPARE(ui.ComboBox1->currentText(), name);
    QCOMPARE(ui.MolWeight_Edit->text(), weight);
    QCOMPARE(fixture.errors, QStringList());
}

void KeyboardTest::arrowKeysAndTypingActInTheOpenList() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = Shown(fixture);
    const TWindowControls ui(mainWindow);
    // Counts through the whole test: 1 after the first Down, 3 after two more, 4 after the
    // completed letter. Closing the list with Enter must leave it at 4.
    QSignalSpy selections(ui.ComboBox1, &TComboBox::userSelected);
    Press(mainWindow, Qt::Key_F4);
    QTRY_VERIFY(ListIsOpen(ui.ComboBox1));
    // Each arrow key selects at once and runs the handler, the list staying open.
    Press(mainWindow, Qt::Key_Down);
    QCOMPARE(selections.count(), 1);
    QCOMPARE(ui.ComboBox1->currentIndex(), 1);
    QCOMPARE(ui.Label4->text(), QStringLiteral("Size [base pairs]"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("1000"));
    QVERIFY(ListIsOpen(ui.ComboBox1));
    // The highlighted row of the open list has to follow the selected index, or the user would see
    // one entry marked and another one computed.
    QCOMPARE(ui.ComboBox1->view()->currentIndex().row(), 1);
    Press(mainWindow, Qt::Key_Down, Qt::NoModifier, 2);
    QCOMPARE(selections.count(), 3);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Sodium chloride"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("58.440000"));
    // One gram per litre is 0.1 g in 100 ml, hence 0.1 %.
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Sodium chloride: 1 g/l\t=\t0.1 %"));
    // The release ran the key-up check: stored, and 58.440000 differs from 58.44.
    QCOMPARE(Buttons(mainWindow), QStringLiteral("-UD"));
    QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Already present!"));
    // Typing completes as in the closed list.
    Press(mainWindow, Qt::Key_A, Qt::ControlModifier);
    Type(mainWindow, "A");
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Acetic acid"));
    // The completed remainder is marked, so the next letter typed replaces it. The completion
    // itself counts as a selection by the user and fills in the weight.
    QCOMPARE(ui.ComboBox1->lineEdit()->selectedText(), QStringLiteral("cetic acid"));
    QCOMPARE(selections.count(), 4);
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("60.050000"));
    QCOMPARE(ui.ComboBox1->view()->currentIndex().row(), 0);
    // Enter closes the list and selects nothing more.
    Press(mainWindow, Qt::Key_Return);
    QTRY_VERIFY(!ListIsOpen(ui.ComboBox1));
    QCOMPARE(selections.count(), 4);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Acetic acid"));

    // A unit list: Alt+Down opens it, an arrow key recomputes at once, Escape closes it.
    Press(mainWindow, Qt::Key_Tab, Qt::NoModifier, 3);
    QCOMPARE(Focused(), QStringLiteral("ComboBox3"));
    Press(mainWindow, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(ListIsOpen(ui.ComboBox3));
    // Taken with the list open but before the arrow key, so the difference below can only come
    // from that key.
    const QString before = ui.Edit1->text();
    Press(mainWindow, Qt::Key_Down);
    QCOMPARE(ui.ComboBox3->currentIndex(), 0);
    const QString line = ui.Edit1->text();
    QVERIFY(line != before);
    QVERIFY(line.endsWith(ui.ComboBox3->itemText(0)));
    Press(mainWindow, Qt::Key_Escape);
    QTRY_VERIFY(!ListIsOpen(ui.ComboBox3));
    // Escape closes the list without taking the arrow key's choice back.
    QCOMPARE(ui.Edit1->text(), line);
    // Tab closes the open list and moves on, selecting nothing.
    Press(mainWindow, Qt::Key_F4);
    QTRY_VERIFY(ListIsOpen(ui.ComboBox3));
    Press(mainWindow, Qt::Key_Tab);
    QTRY_VERIFY(!ListIsOpen(ui.ComboBox3));
    QCOMPARE(Focused(), QStringLiteral("MolWeight_Edit"));
    QCOMPARE(ui.ComboBox3->currentIndex(), 0);
    QCOMPARE(ui.Edit1->text(), line);
    QCOMPARE(fixture.errors, QStringList());
}

// Three hundred compounds: the open list shows a few rows at a time, scrolled by the arrow
// keys; a click picks the entry drawn under the pointer, also after a Delete and an Add.
void KeyboardTest::aLongOpenListShowsTheRowsItsEntriesAreAt() {
    // Three digits with leading zeros make name order the same as number order: entry 7 is
    // "Compound 007" with weight 57.5. Index and number agree until the Delete below.
    QByteArray file;
    for (int i = 0; i < 300; ++i) {
        file += QStringLiteral("Compound %1\t%2.5\r\n")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(50 + i)
                    .toUtf8();
    }
    TMainWindowFixture fixture(&file);
    TMainWindow& mainWindow = Shown(fixture);
    const TWindowControls ui(mainWindow);
    const auto name = [](int i) {
        return QStringLiteral("Compound %1").arg(i, 3, 10, QLatin1Char('0'));
    };
    QAbstractItemView* rows = ui.ComboBox1->view();
    // The row under a point of the open list, as a screen reader's pointer finds it.
    const auto nameAt = [rows](int y) {
        // Accessibility looks children up by screen position, hence the mapping from the viewport.
        // Asking this way reports the row under a point as it is laid out, not what the model
        // holds at an index. No row there gives an empty string.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rows);
        QAccessibleInterface* item = list->childAt(rows->viewport()->mapToGlobal(QPoint(4, y)).x(),
                                                   rows->viewport()->mapToGlobal(QPoint(4, y)).y());
        return item ? item->text(QAccessible::Name) : QString();
    };
    // Picks the entry drawn `shown` rows below the first row in view.
    const auto clickRow = [&](int shown) {
        // Assumes that all rows are as high as row 0 and that the view starts at a row's upper
        // edge. At a height of 20, shown = 2 gives y = 50, the middle of the third row in view.
        const int height = rows->visualRect(rows->model()->index(0, 0)).height();
        const QPoint at(rows->viewport()->width() / 2, shown * height + height / 2);
        // Read before the click, because the click closes the list. If it fails to close, the
        // empty string returned makes the caller's comparison fail.
        const QString expected = nameAt(at.y());
        QTest::mouseMove(rows->viewport(), at);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // A pick closes the list.
        return QTest::qWaitFor([&] { return !ListIsOpen(ui.ComboBox1); }) ? expected : QString();
    };
    // The row's whole rectangle has to lie in the viewport; a row cut off at the edge does not
    // count as shown.
    const auto currentRowShown = [rows] {
        return rows->viewport()->rect().contains(rows->visualRect(rows->currentIndex()));
    };

    Press(mainWindow, Qt::Key_F4);
    QTRY_VERIFY(ListIsOpen(ui.ComboBox1));
    QCOMPARE(nameAt(1), name(0));
    const int height = rows->visualRect(rows->model()->index(0, 0)).height();
    // Whole rows only; the division drops a last row that is partly visible.
    const int inView = rows->viewport()->height() / height;
    // Fewer than 40 rows make sure that forty Downs have to scroll. At least five leave room for
    // the two Ups and the click on the third row, all without scrolling.
    QVERIFY(inView >= 5 && inView < 40);
    QCOMPARE(nameAt(inView * height - 1), name(inView - 1));
    // Down moves one row at a time; the list scrolls only once the row would leave it, so
    // the row moved to is the last one shown.
    Press(mainWindow, Qt::Key_Down, Qt::NoModifier, 40);
    QCOMPARE(ui.ComboBox1->currentText(), name(40));
    QCOMPARE(rows->currentIndex().row(), 40);
    QVERIFY(currentRowShown());
    QCOMPARE(nameAt(inView * height - 1), name(40));
    // With ten rows in view, row 40 at the bottom puts row 31 at the top.
    QCOMPARE(nameAt(1), name(40 - inView + 1));
    // Up back into the rows shown scrolls nothing.
    Press(mainWindow, Qt::Key_Up, Qt::NoModifier, 2);
    QCOMPARE(nameAt(1), name(40 - inView + 1));
    // The third row drawn: with ten in view, the top row is 31 and the click picks 33, which is 40
    // - 10 + 3.
    QCOMPARE(clickRow(2), name(40 - inView + 3));
    QCOMPARE(ui.ComboBox1->currentText(), name(40 - inView + 3));
    // File weights are 50 plus the number plus a half, so entry 33 shows 83.500000.
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("%1.500000").arg(50 + 40 - inView + 3));

    // Delete: the entry behind takes the place, and the open list shows it there.
    const int picked = 40 - inView + 3;
    QTest::mouseClick(ui.DeleteSpeedButton, Qt::LeftButton);
    // Loading gave 302 entries, two more than the file's 300; the Delete leaves 301.
    QCOMPARE(fixture.Compounds().Count(), 301);
    QCOMPARE(ui.ComboBox1->currentIndex(), picked);
    QCOMPARE(ui.ComboBox1->currentText(), name(picked + 1));
    Press(mainWindow, Qt::Key_F4);
    QTRY_VERIFY(ListIsOpen(ui.ComboBox1));
    QCOMPARE(rows->currentIndex().row(), picked);
    QVERIFY(currentRowShown());
    const int shownAt = rows->visualRect(rows->currentIndex()).center().y();
    QCOMPARE(nameAt(shownAt), name(picked + 1));
    // The row above still has the number before the deleted one, so exactly one entry has gone
    // from between the two.
    QCOMPARE(nameAt(shownAt - height), name(picked - 1));
    Press(mainWindow, Qt::Key_Escape);
    QTRY_VERIFY(!ListIsOpen(ui.ComboBox1));

    // Add: the new entry is drawn at its place in name order, the rows behind one lower.
    ui.ComboBox1->setEditText(name(picked - 1) + QStringLiteral("a"));
    // The name before the gap with an "a" behind it sorts directly after that name, which is index
    // picked, the place the deleted entry had.
    ui.MolWeight_Edit->setText(QStringLiteral("12.5"));
    // Text set from code causes no key-up. This harmless key runs the check that brings up the Add
    // button without altering either field.
    QTest::keyClick(ui.ComboBox1, Qt::Key_End);
    QTest::mouseClick(ui.AddSpeedButton, Qt::LeftButton);
    QCOMPARE(fixture.Compounds().Count(), 302);
    QCOMPARE(ui.ComboBox1->currentText(), name(picked - 1) + QStringLiteral("a"));
    Press(mainWindow, Qt::Key_F4);
    QTRY_VERIFY(ListIsOpen(ui.ComboBox1));
    // Bringing the new row to the top lets the two checks below read it at y = 1 and its successor
    // one row height further down.
    rows->scrollTo(rows->model()->index(picked, 0), QAbstractItemView::PositionAtTop);
    QCOMPARE(nameAt(1), name(picked - 1) + QStringLiteral("a"));
    QCOMPARE(nameAt(height + 1), name(picked + 1));
    QCOMPARE(clickRow(0), name(picked - 1) + QStringLiteral("a"));
    QCOMPARE(ui.ComboBox1->currentIndex(), picked);
    // Picking the entry writes the stored weight with six decimals, whereas the field held "12.5"
    // as set above.
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("12.500000"));
    QCOMPARE(fixture.errors, QStringList());
}

void KeyboardTest::altAndSuperChordsPassTheKeyFilter_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    // Both number fields get the same five chords. The field starts at "7", so the expected text
    // shows directly what a chord added: nothing for a letter or minus, a point for the comma, and
    // the digit for 5.
    for (const char* field : {"Edit2", "MolWeight_Edit"}) {
        const QString f = QString::fromLatin1(field);
        QTest::addRow("%s Alt+A", field) << f << int(Qt::Key_A) << int(Qt::AltModifier) << "7";
        QTest::addRow("%s Alt+minus", field)
            << f << int(Qt::Key_Minus) << int(Qt::AltModifier) << "7";
        QTest::addRow("%s Super+A", field) << f << int(Qt::Key_A) << int(Qt::MetaModifier) << "7";
        QTest::addRow("%s Alt+comma becomes a point", field)
            << f << int(Qt::Key_Comma) << int(Qt::AltModifier) << "7.";
        QTest::addRow("%s Alt+5 types the digit", field)
            << f << int(Qt::Key_5) << int(Qt::AltModifier) << "75";
    }
}

void KeyboardTest::altAndSuperChordsPassTheKeyFilter() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = Shown(fixture);
    auto* edit = mainWindow.findChild<QLineEdit*>(field);
    edit->setFocus(Qt::OtherFocusReason);
    // Marks the whole content so that the 7 replaces it and both fields start from the same text.
    Press(mainWindow, Qt::Key_A, Qt::ControlModifier);
    Press(mainWindow, Qt::Key_7);
    Press(mainWindow, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), after);
}

void KeyboardTest::ctrlShortcutsStillWorkInTheNumberFields() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = Shown(fixture);
    const TWindowControls ui(mainWindow);
    Press(mainWindow, Qt::Key_Tab);
    QCOMPARE(Focused(), QStringLiteral("Edit2"));
    // Entering a field by Tab marks its content, so the typed text replaces the initial "1".
    Type(mainWindow, "12.5");
    Press(mainWindow, Qt::Key_A, Qt::ControlModifier);
    Press(mainWindow, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
    Press(mainWindow, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(ui.Edit2->text(), QString());
    // One undo brings the whole cut text back, not just its last character.
    Press(mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ui.Edit2->text(), QStringLiteral("12.5"));
    // Drops any marking left by the undo, so that the paste goes behind the text. The result has
    // two points: pasting is not held to the rule that refuses a second typed point.
    Press(mainWindow, Qt::Key_End);
    Press(mainWindow, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ui.Edit2->text(), QStringLiteral("12.512.5"));
}

namespace {

enum class TPasteWay { CtrlV, ShiftInsert, ContextMenu, Drop };

// Pastes the clipboard into the focused field as the user does it.
void PasteByUser(TMainWindow& mainWindow, TPasteWay way) {
    // The QVERIFY checks in here leave only this helper when they fail; the calling test goes on
    // to its own comparisons.
    switch (way) {
    case TPasteWay::CtrlV:
        Press(mainWindow, Qt::Key_V, Qt::ControlModifier);
        break;
    case TPasteWay::ShiftInsert:
        Press(mainWindow, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case TPasteWay::ContextMenu: {
        // The field's menu as the window system asks for it; a click on its Paste entry.
        QWidget* field = QApplication::focusWidget();
        const QPoint middle = field->rect().center();
        // Carries the position both within the field and on the screen, since the menu is placed
        // by the latter.
        QContextMenuEvent request(QContextMenuEvent::Mouse, middle, field->mapToGlobal(middle));
        QApplication::sendEvent(field, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // Compared by its beginning, as a menu text can carry the shortcut behind the name.
            if (action->text().startsWith(QLatin1String("&Paste"))) {
                paste = action;
            }
        }
        QVERIFY(paste);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QTRY_VERIFY(!menu->isVisible());
        break;
    }
    case TPasteWay::Drop: {
        // The clipboard's text dragged in from elsewhere and dropped at the field's end.
        QWidget* field = QApplication::focusWidget();
        // May live on the stack, because sendEvent delivers both events before the block ends.
        QMimeData dragged;
        dragged.setText(QGuiApplication::clipboard()->text());
        // Three pixels from the right edge is behind these short texts, so the drop lands at their
        // end.
        const QPoint end(field->width() - 3, field->height() / 2);
        // A field accepts or refuses a drag when it enters, so this event has to come before the
        // drop.
        QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        QVERIFY(drop.isAccepted());
        break;
    }
    }
}

} // namespace

void KeyboardTest::pastedDecimalCommasBecomePoints_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("line");
    // Columns in order: way, field, text before, pasted text, text after, and the result line. An
    // empty result line means it is not compared.
    const auto row = [](const char* name, TPasteWay way, const char* field, const char* before,
                        const char* pasted, const char* after, const char* line) {
        QTest::newRow(name) << static_cast<int>(way) << field << before << pasted << after << line;
    };
    row("Ctrl+V, amount", TPasteWay::CtrlV, "Edit2", "", "3,5", "3.5",
        "Acetic acid: 3.5 g/l\t=\t0.35 %");
    row("Shift+Insert, amount, at the caret", TPasteWay::ShiftInsert, "Edit2", "1", ",25", "1.25",
        "Acetic acid: 1.25 g/l\t=\t0.125 %");
    // Only the comma is changed and the letters stay. The field then reads "2.5 g", of which the
    // calculation uses 2.5, giving 0.25 %.
    row("menu, amount, letters still reach the lenient reading", TPasteWay::ContextMenu, "Edit2",
        "", "2,5 g", "2.5 g", "Acetic acid: 2.5 g g/l\t=\t0.25 %");
    row("menu, weight", TPasteWay::ContextMenu, "MolWeight_Edit", "", "58,44", "58.44", "");
    row("dropped, amount", TPasteWay::Drop, "Edit2", "1", ",5", "1.5",
        "Acetic acid: 1.5 g/l\t=\t0.15 %");
    // A text that already has a point keeps its comma: turning it into a second point would make
    // "1.234.5".
    row("Ctrl+V, weight, a point already: thousands", TPasteWay::CtrlV, "MolWeight_Edit", "",
        "1.234,5", "1.234,5", "");
}

void KeyboardTest::pastedDecimalCommasBecomePoints() {
    QFETCH(int, way);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(QString, line);
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = Shown(fixture);
    const TWindowControls ui(mainWindow);
    auto* edit = mainWindow.findChild<QLineEdit*>(field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(before);
    // The caret goes to the end with nothing marked, so ",25" is added to "1" instead of replacing
    // it.
    edit->end(false);
    QGuiApplication::clipboard()->setText(pasted);
    PasteByUser(mainWindow, static_cast<TPasteWay>(way));
    QCOMPARE(edit->text(), after);
    if (!line.isEmpty()) {
        QCOMPARE(ui.Edit1->text(), line);
    }
    // The clipboard keeps what was copied.
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
}

void KeyboardTest::wheelActsOnlyOnTheFocusedList() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = Shown(fixture);
    const TWindowControls ui(mainWindow);
    const QString line = ui.Edit1->text();
    QSignalSpy compoundSelections(ui.ComboBox1, &TComboBox::userSelected);
    QSignalSpy unitSelections(ui.ComboBox2, &TComboBox::userSelected);
    // Over lists without the focus the wheel changes nothing and takes no focus.
    Press(mainWindow, Qt::Key_Tab);
    Wheel(ui.ComboBox2, 1);
    Wheel(ui.ComboBox3, 1);
    QCOMPARE(Focused(), QStringLiteral("Edit2"));
    // At the start the unit is only text in the field, with no entry of the list selected.
    QCOMPARE(ui.ComboBox2->currentIndex(), -1);
    QCOMPARE(ui.ComboBox2->currentText(), QStringLiteral(" g/l"));
    QCOMPARE(ui.Edit1->text(), line);
    QCOMPARE(unitSelections.count(), 0);
    // Over the focused list it steps like an arrow key and runs the handler.
    Press(mainWindow, Qt::Key_Tab);
    QCOMPARE(Focused(), QStringLiteral("ComboBox2"));
    Wheel(ui.ComboBox2, 2);
    // From no selection the first notch goes to entry 0 and the second to entry 1, one signal
    // each.
    QCOMPARE(ui.ComboBox2->currentIndex(), 1);
    QCOMPARE(unitSelections.count(), 2);
    QVERIFY(ui.Edit1->text() != line);
    QVERIFY(ui.Edit1->text().contains(ui.ComboBox2->itemText(1)));
    // On the compound list: the selection handler, but no key-up check.
    ui.ComboBox1->setFocus(Qt::OtherFocusReason);
    // Taken after the focus change, so a different caption below could only come from the wheel.
    const QString caption = mainWindow.windowTitle();
    Wheel(ui.ComboBox1, 3);
    QCOMPARE(compoundSelections.count(), 3);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Sodium chloride"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("58.440000"));
    // Arrow keys to the same entry give "-UD", because their release runs the check. The wheel has
    // no release, so the buttons stay as they were.
    QCOMPARE(Buttons(mainWindow), QStringLiteral("--D"));
    QCOMPARE(mainWindow.windowTitle(), caption);
}

// The last column says which button Enter presses: Ja for deleting, but Nein where closing would
// lose the changes made in the window.
void KeyboardTest::warningQuestionPutsJaLeftOnEveryDesktop_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("jaIsDefault");
    QTest::newRow("delete") << 0 << QStringLiteral("Delete compound from database?") << true;
    QTest::newRow("close after a failed load")
        << 1
        << QStringLiteral("The compound file could not be read, so the changes made in this "
                          "window cannot be saved. Close anyway?")
        << false;
}

void KeyboardTest::warningQuestionPutsJaLeftOnEveryDesktop() {
    QFETCH(int, question);
    QFETCH(QString, text);
    QFETCH(bool, jaIsDefault);
    // Both are plain functions that show the dialog and return true for Ja, so the rest of the
    // test need not know which one it is asking.
    const auto ask = question == 0 ? TWindowEnvironment::AskDeleteQuestion
                                   : TWindowEnvironment::AskCloseUnsavedQuestion;
    const QString styleName = QApplication::style()->name();
    // The application takes over the new style, and the proxy takes over the one it wraps. The
    // name was read beforehand so that the usual style can be created again at the end.
    QApplication::setStyle(new TGnomeButtonOrder(QStyleFactory::create(styleName)));
    {
        // The desktop's own order is No first.
        QDialogButtonBox plain;
        QPushButton* yes = plain.addButton(QStringLiteral("Yes"), QDialogButtonBox::YesRole);
        QPushButton* no = plain.addButton(QStringLiteral("No"), QDialogButtonBox::NoRole);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        // Proves that the style really puts No first. Without this, Ja on the left could merely be
        // the order the desktop has anyway.
        QVERIFY(no->x() < yes->x());
    }
    // Gets an entry only when all checks in inspect were passed, since a failing one returns from
    // the lambda early. It also shows that a dialog was inspected at all.
    QStringList seen;
    auto inspect = [&seen, text, jaIsDefault](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Warnung"));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QPushButton* ja = nullptr;
        QPushButton* nein = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QLatin1String("&Ja")) {
                ja = qobject_cast<QPushButton*>(button);
            } else if (button->text() == QLatin1String("&Nein")) {
                nein = qobject_cast<QPushButton*>(button);
            }
        }
        QVERIFY(ja && nein);
        QCOMPARE(box->buttons().size(), 2);
        // The buttons may sit in a nested widget, so both positions are brought into the box's
        // coordinates before they are compared.
        QVERIFY(ja->mapTo(box, QPoint()).x() < nein->mapTo(box, QPoint()).x());
        QCOMPARE(ja->isDefault(), jaIsDefault);
        QCOMPARE(nein->isDefault(), !jaIsDefault);
        seen << QStringLiteral("checked");
    };
    AnswerNextDialog(Qt::Key_Return, inspect);
    // The answers are stored and compared only after the style has been restored below. A failing
    // comparison leaves the test at once and would hand the GNOME order on to the tests that
    // follow.
    const bool enter = ask();
    AnswerNextDialog(Qt::Key_Escape, inspect);
    const bool escape = ask();
    AnswerNextDialog(Qt::Key_N, [](QWidget*) {});
    const bool n = ask();
    AnswerNextDialog(Qt::Key_J, [](QWidget*) {});
    const bool j = ask();
    QApplication::setStyle(QStyleFactory::create(styleName));
    QCOMPARE(seen.size(), 2);
    QCOMPARE(enter, jaIsDefault);
    // Escape means Nein for both questions, even where Ja is the default.
    QVERIFY(!escape);
    // Alt is not needed for a button's access key inside a message box.
    QVERIFY(!n);
    QVERIFY(j);
}

void KeyboardTest::fieldsTakeTextOfAnyLength() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = Shown(fixture);
    const TWindowControls ui(mainWindow);
    // Two characters and 39998 zeros make 40000, more than the 32767 a QLineEdit takes by default,
    // so a field left at that limit would cut the text. The value is still simply 1.
    const QString amount = QStringLiteral("1.") + QString(39998, QLatin1Char('0'));
    const QString name = QString(40000, QLatin1Char('N'));
    QGuiApplication::clipboard()->setText(name);
    Press(mainWindow, Qt::Key_A, Qt::ControlModifier);
    Press(mainWindow, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ui.ComboBox1->currentText().size(), name.size());
    Press(mainWindow, Qt::Key_Tab);
    QGuiApplication::clipboard()->setText(amount);
    Press(mainWindow, Qt::Key_A, Qt::ControlModifier);
    Press(mainWindow, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ui.Edit2->text(), amount);
    QVERIFY(ui.Edit1->text().size() > amount.size());
    // The line repeats name and amount as entered, so nothing may be shortened on the way from the
    // fields to the result.
    QVERIFY(ui.Edit1->text().startsWith(name + ": " + amount + " g/l\t=\t"));
}
