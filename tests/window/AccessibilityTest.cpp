// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "AccessibilityTest.h"

#include "MainWindowFixture.h"
#include "widgets/ComboBox.h"
#include "window/ClickableLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Each test builds its own window over the same stored table, asks Qt for the accessible interface
// of a control found by object name, and compares the answers with the widget itself or with fixed
// texts. The data functions supply one row per control, so a single test body serves several of
// them. Where a test works a control, it does so through the accessible actions, apart from an
// arrow key in the open list and picks made by signal, and then looks for the effect in the
// window, the clipboard or the fixture's records.
const QByteArray kTrace = TMainWindowFixture::TraceFile();

// Never returns null: a missing object or interface ends the whole run here, so callers chain
// calls on the result unchecked. Qt's accessibility cache owns the interface, so nobody deletes
// it.
QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface) {
        qFatal("no accessible interface");
    }
    return interface;
}

// The names of the labels that a control says it is labelled by.
QStringList LabelledBy(QAccessibleInterface* control) {
    QStringList labels;
    // The argument limits the relations to labels; the second part of each pair is therefore not
    // looked at.
    for (const auto& [label, relation] : control->relations(QAccessible::Label)) {
        labels << label->text(QAccessible::Name);
    }
    return labels;
}

// Goes straight to the accessible action, with no mouse event and no look at whether the control
// is shown. The control must have an action interface, as the pointer is used unchecked.
void Press(QAccessibleInterface* control) {
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// The expected texts follow from the start state: the first stored compound is selected with an
// amount of 1, and 1 g/l is 0.1 g in 100 ml, hence 0.1 %.
void AccessibilityTest::everyControlHasItsNameAndRole_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");
    // The roles go into int variables first because a value streamed into a row must have exactly
    // the type its column was declared with.
    const int list = QAccessible::ComboBox, field = QAccessible::EditableText,
              button = QAccessible::Button;
    // Stands for an empty text. In the button rows the value column holds it only to fill the row,
    // since the test skips that column for buttons.
    const QString none;
    QTest::newRow("ComboBox1") << "ComboBox1" << list << "Select"
                               << "Acetic acid"
                               << "Choose compound or enter a new name and confirm with button "
                                  "to the left of this combobox";
    QTest::newRow("Edit2") << "Edit2" << field << "Amount"
                           << "1" << none;
    QTest::newRow("ComboBox2") << "ComboBox2" << list << "Convert from:"
                               << " g/l" << none;
    QTest::newRow("ComboBox3") << "ComboBox3" << list << "Convert to:"
                               << " %" << none;
    QTest::newRow("MolWeight_Edit") << "MolWeight_Edit" << field << "Molecular Weight"
                                    << "60.050000" << none;
    QTest::newRow("Edit1") << "Edit1" << field << "Result"
                           << "Acetic acid: 1 g/l\t=\t0.1 %" << none;
    QTest::newRow("AddSpeedButton")
        << "AddSpeedButton" << button << "Add" << none << "Add as new entry to database";
    QTest::newRow("UpdateSpeedButton") << "UpdateSpeedButton" << button << "Update" << none
                                       << "Update molecular weight in database";
    QTest::newRow("DeleteSpeedButton")
        << "DeleteSpeedButton" << button << "Delete" << none << "Delete from database";
    QTest::newRow("CopySpeedButton") << "CopySpeedButton" << button << "Copy" << none << "Copy";
}

void AccessibilityTest::everyControlHasItsNameAndRole() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, description);
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    // An object name that fits no widget gives null here, which Accessible turns into the end of
    // the run.
    QAccessibleInterface* accessible = Accessible(mainWindow.findChild<QWidget*>(control));
    QCOMPARE(static_cast<int>(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    // A button carries its own caption, so only fields and lists are asked for a value and a
    // label. Comparing with a list of one name also rules out a second label.
    if (role != QAccessible::Button) {
        QCOMPARE(accessible->text(QAccessible::Value), value);
        QCOMPARE(LabelledBy(accessible), QStringList{name});
    }
    // Naming changed nothing the user sees.
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Acetic acid: 1 g/l\t=\t0.1 %"));
}

// The field has no fixed name: it must follow the text of Label4, which changes between compounds
// and nucleic acids, and must change back again.
void AccessibilityTest::theWeightFieldIsNamedByItsCaptionInEachMode() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    QAccessibleInterface* weight = Accessible(ui.MolWeight_Edit);
    // Entry 1 is a DNA entry, entry 3 is sodium chloride. Setting the index from code does not
    // emit activated, so the signal that Qt sends for a user's pick is emitted by hand.
    ui.ComboBox1->setCurrentIndex(1);
    emit ui.ComboBox1->activated(1);
    QCOMPARE(ui.Label4->text(), QStringLiteral("Size [base pairs]"));
    QCOMPARE(weight->text(QAccessible::Name), QStringLiteral("Size [base pairs]"));
    ui.ComboBox1->setCurrentIndex(3);
    emit ui.ComboBox1->activated(3);
    QCOMPARE(weight->text(QAccessible::Name), QStringLiteral("Molecular Weight"));
}

void AccessibilityTest::theLogoAndTheAddressAreOneLink() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    QAccessibleInterface* window = Accessible(&mainWindow);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), mainWindow.windowTitle());
    QStringList links;
    // Walks all direct children of the window. The picture must not be among them, or the same
    // link would be met twice, and child and indexOfChild must undo each other.
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child->object() != ui.Image1);
        QCOMPARE(window->indexOfChild(child), i);
        if (child->role() == QAccessible::Link) {
            links << child->text(QAccessible::Name);
        }
    }
    // Comparing whole lists demands exactly one link, named by the host of the home page.
    QCOMPARE(links, QStringList{HomePage().host()});
    // Every field, list, label and button is there.
    QCOMPARE(window->childCount(), 17);
}

void AccessibilityTest::openListsAreListsOfListItems_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::newRow("compounds") << "ComboBox1"
                               << "Select";
    QTest::newRow("units") << "ComboBox2"
                           << "Convert from:";
}

void AccessibilityTest::openListsAreListsOfListItems() {
    QFETCH(QString, list);
    QFETCH(QString, name);
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    mainWindow.show();
    // Active, not just exposed: a widget gets the keyboard focus only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    auto* dropDown = mainWindow.findChild<TComboBox*>(list);
    dropDown->setFocus();
    QSignalSpy selections(dropDown, &TComboBox::userSelected);
    const QString line = ui.Edit1->text();
    QAccessibleInterface* accessibleDropDown = Accessible(dropDown);
    // Opening the list through assistive technology selects nothing and runs nothing.
    accessibleDropDown->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    // The list may come up after the action has returned, so the check is repeated until it holds
    // or times out.
    QTRY_VERIFY(dropDown->view()->isVisible());
    QVERIFY(accessibleDropDown->state().expanded);
    QCOMPARE(selections.count(), 0);
    QCOMPARE(ui.Edit1->text(), line);

    QAccessibleInterface* openList = accessibleDropDown->child(0);
    QCOMPARE(openList->object(), dropDown->view());
    QCOMPARE(openList->role(), QAccessible::List);
    QCOMPARE(openList->text(QAccessible::Name), name);
    QCOMPARE(openList->parent(), accessibleDropDown);
    QCOMPARE(openList->childCount(), dropDown->count());
    // Interfaces are compared as pointers, so asking twice for the same row or parent must give
    // the same object, not an equal copy.
    for (int i = 0; i < dropDown->count(); ++i) {
        QAccessibleInterface* item = openList->child(i);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), dropDown->itemText(i));
        QCOMPARE(openList->indexOfChild(item), i);
        QCOMPARE(item->parent(), openList);
    }
    // The entry the arrow keys move to is the selected item; the view announces it by its
    // row, which is the item's index here.
    QTest::keyClick(dropDown->view(), Qt::Key_Down);
    const int row = dropDown->view()->currentIndex().row();
    QCOMPARE(row, dropDown->currentIndex());
    QAccessibleInterface* current = openList->child(row);
    QVERIFY(current->state().selected);
    QCOMPARE(current->text(QAccessible::Name), dropDown->currentText());
    // Looks at one other row to show that the selection is not simply reported for each item: row
    // 1 when row 0 is current, otherwise row 0.
    QVERIFY(!openList->child(row == 0 ? 1 : 0)->state().selected);
    // Both rect and childAt use screen coordinates, so the middle of an item's rectangle must lead
    // back to that item.
    const QRect shown = current->rect();
    QCOMPARE(openList->childAt(shown.center().x(), shown.center().y()), current);
    dropDown->hidePopup();
}

void AccessibilityTest::pressingThroughAssistiveTechnologyIsAClickOnAShownControl() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // Add and Update are hidden for a stored compound; pressed anyway, they do nothing.
    QVERIFY(!ui.AddSpeedButton->isVisible());
    Press(Accessible(ui.AddSpeedButton));
    Press(Accessible(ui.UpdateSpeedButton));
    // Qt may deliver an accessible press on a button as an animated click that ends a little
    // later. Without the wait the checks below could pass before a wrong click had its effect.
    QTest::qWait(300);
    QCOMPARE(fixture.Compounds().Count(), 4);
    QCOMPARE(fixture.Compounds().At(0).mw, 60.05);
    // A shown button and the link act as a click does.
    QGuiApplication::clipboard()->clear();
    Press(Accessible(ui.CopySpeedButton));
    // Retried for the same delay; the clipboard was emptied before, so the text can only come from
    // this press.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), ui.Edit1->text());
    Press(Accessible(ui.Label7));
    QCOMPARE(fixture.opened, QList<QUrl>{HomePage()});
    QCOMPARE(fixture.errors, QStringList());
}
