// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "BehaviourTest.h"

#include "MainWindowFixture.h"
#include "conversion/NumberErrors.h"
#include "conversion/NumberText.h"
#include "qttext/QtText.h"
#include "widgets/ComboBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <limits>
#include <sys/stat.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Drives the main window with keys, clicks, picks and direct calls, and compares its fields,
// buttons, caption, table and file with fixed results. A test makes a fixture, mostly with the
// bytes of a compound file, lets it create the window and then works the controls. The fixture
// holds the answers to questions and records the questions and errors, so failures can be checked
// as lists. The file is written when the window closes, so tests of saving close it first and then
// read the bytes. Names are looked up in two ways, by completion while typing and by a check on
// key release, and many expected button states depend on which of them ran.
const QByteArray kTrace = TMainWindowFixture::TraceFile();
// Loading adds the two DNA entries to these two, so the table has four: Alpha at 0, DNA at 1 and
// 2, Gamma at 3.
const QByteArray kAlphaGamma = "Alpha\t1.5\r\nGamma\t3\r\n";

// What the user does when picking an entry in the opened list with the mouse.
void PickEntry(TComboBox* list, int position) {
    // The index comes first so that whoever handles the signal finds the new entry selected. Qt
    // does not emit activated for a change made in code, so it is emitted here.
    list->setCurrentIndex(position);
    emit list->activated(position);
}

// The text must match an entry exactly, case and leading blank included, as in " M". A text that
// is not found gives position -1, which deselects.
void PickEntry(TComboBox* list, const QString& text) {
    PickEntry(list, list->findText(text));
}

// Keeps the table's order, so a comparison with a list checks the sorting as well as the content.
QStringList Names(const TCompoundTable& table) {
    QStringList names;
    for (const TCompound& compound : table.Entries()) {
        names << compound.name;
    }
    return names;
}

} // namespace

void BehaviourTest::workedTrace() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow* mainWindow = &fixture.Create();
    const TWindowControls ui(*mainWindow);
    QCOMPARE(Names(fixture.Compounds()), QStringList({"Acetic acid", "DNA (double-stranded)",
                                                      "DNA (single-stranded)", "Sodium chloride"}));
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Acetic acid"));
    QCOMPARE(ui.ComboBox1->currentIndex(), 0);
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("60.050000"));
    QCOMPARE(ui.Label4->text(), QStringLiteral("Molecular Weight"));
    QCOMPARE(ui.ComboBox2->currentText(), QStringLiteral(" g/l"));
    QCOMPARE(ui.ComboBox3->currentText(), QStringLiteral(" %"));
    // The start unit is only written into the field; no entry of the list is selected for it.
    QCOMPARE(ui.ComboBox2->currentIndex(), -1);
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Acetic acid: 1 g/l\t=\t0.1 %"));

    // Counts the changes of the result line from here on, so that a step which recomputes twice
    // with a different text in between, or not at all, is noticed below.
    QSignalSpy results(ui.Edit1, &QLineEdit::textChanged);
    PickEntry(ui.ComboBox1, 3);
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("58.440000"));
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Sodium chloride: 1 g/l\t=\t0.1 %"));
    // A pick runs no key-up check, so Update stays hidden although the field shows 58.440000 and
    // the stored weight is 58.44.
    QCOMPARE(Buttons(*mainWindow), QStringLiteral("--D"));

    ui.Edit2->setFocus();
    // With the old amount selected, the first key replaces the 1 and the second is appended: 1
    // becomes 2, then 25.
    ui.Edit2->selectAll();
    QTest::keyClick(ui.Edit2, Qt::Key_2);
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Sodium chloride: 2 g/l\t=\t0.2 %"));
    QTest::keyClick(ui.Edit2, Qt::Key_5);
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Sodium chloride: 25 g/l\t=\t2.5 %"));

    PickEntry(ui.ComboBox3, QStringLiteral(" M"));
    // 25 g/l divided by 58.44 g/mol is 0.427789185489391 mol/l, written with 15 significant
    // digits.
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Sodium chloride: 25 g/l\t=\t0.427789185489391 M"));
    // One change for each step: the compound, the key 2, the key 5 and the target unit.
    QCOMPARE(results.count(), 4);
    QCOMPARE(fixture.errors, QStringList());
}

void BehaviourTest::typedCapitalCompletesAndFindsTheName() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    ui.ComboBox1->lineEdit()->selectAll();
    // Passing the character 'S' types a capital; Qt::Key_S without a modifier, as in the next
    // test, types a small s.
    QTest::keyClick(ui.ComboBox1, 'S');
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Sodium chloride"));
    // Only the completed part is selected, so the next key typed replaces it and narrows the
    // match.
    QCOMPARE(ui.ComboBox1->lineEdit()->selectedText(), QStringLiteral("odium chloride"));
    QCOMPARE(ui.ComboBox1->currentIndex(), 3);
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("58.440000"));
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Sodium chloride: 1 g/l\t=\t0.1 %"));
    // The release runs the key-up check: found, and 58.440000 differs from 58.44.
    QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Already present!"));
    QCOMPARE(Buttons(mainWindow), QStringLiteral("-UD"));
}

// Completion ignores case and keeps the letter as typed, while the key-up check compares the name
// with case. The entry is therefore selected and its weight shown, yet "sodium chloride" counts as
// a new name.
void BehaviourTest::typedSmallLetterCompletesButOffersAdd() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    ui.ComboBox1->lineEdit()->selectAll();
    QTest::keyClick(ui.ComboBox1, Qt::Key_S);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("sodium chloride"));
    QCOMPARE(ui.ComboBox1->currentIndex(), 3);
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("58.440000"));
    // Add alone is offered, and the caption checked next does not report the name as present.
    QCOMPARE(Buttons(mainWindow), QStringLiteral("A--"));
    QVERIFY(mainWindow.windowTitle().startsWith(QStringLiteral("Brelvix 1.0")));
}

void BehaviourTest::backspaceDeselectsAndNextLetterSelectsAgain() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    ui.ComboBox1->lineEdit()->selectAll();
    QTest::keyClick(ui.ComboBox1, 'S');
    // The spy starts after the first selection, so it counts only what Backspace and the following
    // letter cause.
    QSignalSpy selections(ui.ComboBox1, &TComboBox::userSelected);
    // Backspace removes the selected completion and must not complete again, or the rest could
    // never be deleted. It leaves "S" with no entry selected and reports no selection.
    QTest::keyClick(ui.ComboBox1, Qt::Key_Backspace);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("S"));
    QCOMPARE(ui.ComboBox1->currentIndex(), -1);
    QCOMPARE(selections.count(), 0);
    // The same entry again counts as a change from no selection.
    QTest::keyClick(ui.ComboBox1, Qt::Key_O);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("So"
                                                         "dium chloride"));
    QCOMPARE(ui.ComboBox1->currentIndex(), 3);
    QCOMPARE(selections.count(), 1);
    // In an empty field Backspace does nothing.
    ui.ComboBox1->SetText(QString());
    QTest::keyClick(ui.ComboBox1, Qt::Key_Backspace);
    QCOMPARE(ui.ComboBox1->currentText(), QString());
}

// No stored name begins with Z, so the letters stay as typed; the weight and the result line still
// belong to Acetic acid, and only the buttons react.
void BehaviourTest::unmatchedLetterIsInsertedAndRunsNothing() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    const QString lineBefore = ui.Edit1->text();
    ui.ComboBox1->lineEdit()->selectAll();
    QTest::keyClicks(ui.ComboBox1, QStringLiteral("Zinc"));
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Zinc"));
    QCOMPARE(ui.Edit1->text(), lineBefore);
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("60.050000"));
    QCOMPARE(Buttons(mainWindow), QStringLiteral("A--"));
    // Enter neither selects nor adds.
    QTest::keyClick(ui.ComboBox1, Qt::Key_Return);
    QCOMPARE(fixture.Compounds().Count(), 4);
}

void BehaviourTest::unitListCompletionKeepsTypedCase() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    ui.ComboBox2->lineEdit()->selectAll();
    QTest::keyClick(ui.ComboBox2, 'M');
    // The typed capital replaces the small m of the entry at index 1, and the result line takes
    // the unit's text from the field, not from the list.
    QCOMPARE(ui.ComboBox2->currentText(), QStringLiteral("Mg/l"));
    QCOMPARE(ui.ComboBox2->currentIndex(), 1);
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Acetic acid: 1 Mg/l\t=\t0.1 %"));
    // No entry begins with "Mgx": typed as is, nothing recomputed.
    ui.ComboBox2->lineEdit()->end(false);
    QTest::keyClick(ui.ComboBox2, Qt::Key_X);
    QCOMPARE(ui.ComboBox2->currentText(), QStringLiteral("Mg/lx"));
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Acetic acid: 1 Mg/l\t=\t0.1 %"));
}

// Arrow keys select as a pick does, but they also end in a key release, so the button check runs
// as well. That is why sodium chloride shows Update here and not after a pick with the mouse.
void BehaviourTest::arrowKeySelectsAndShowsUpdate() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    QTest::keyClick(ui.ComboBox1, Qt::Key_Down);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("DNA (double-stranded)"));
    QCOMPARE(ui.Label4->text(), QStringLiteral("Size [base pairs]"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("1000"));
    QCOMPARE(ui.Edit1->text(),
             QStringLiteral("DNA (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles"));
    // Names of nucleic acids get no button at all: they can be neither added, changed nor deleted.
    QCOMPARE(Buttons(mainWindow), QStringLiteral("---"));
    // Two steps, from entry 1 over the other DNA entry to sodium chloride at 3. The second crosses
    // back to compound mode, which restores its caption and units.
    QTest::keyClick(ui.ComboBox1, Qt::Key_Down);
    QTest::keyClick(ui.ComboBox1, Qt::Key_Down);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Sodium chloride"));
    QCOMPARE(ui.Label4->text(), QStringLiteral("Molecular Weight"));
    QCOMPARE(ui.ComboBox3->currentText(), QStringLiteral(" %"));
    QCOMPARE(Buttons(mainWindow), QStringLiteral("-UD"));
    // At the end of the list the key changes nothing, but the key-up check still runs.
    QTest::keyClick(ui.ComboBox1, Qt::Key_Down);
    QCOMPARE(ui.ComboBox1->currentIndex(), 3);
}

// What a pick keeps depends on the mode before and after it: within a mode the units stay, while
// crossing to the other mode refills the unit lists and sets the defaults.
void BehaviourTest::modeSwitchesFollowTheStateTable() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    // Compound -> Compound: weight written, lists kept.
    PickEntry(ui.ComboBox3, QStringLiteral("mM"));
    PickEntry(ui.ComboBox1, 3);
    QCOMPARE(ui.ComboBox3->currentText(), QStringLiteral("mM"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("58.440000"));
    // Compound -> DNA/RNA: rebuilt with its defaults and the size 1000.
    PickEntry(ui.ComboBox1, 2);
    QCOMPARE(ui.Label4->text(), QStringLiteral("Size [base pairs]"));
    // The two modes have unit lists of different length, 14 here and 15 for compounds, so the
    // count shows that the list was really refilled.
    QCOMPARE(ui.ComboBox2->count(), 14);
    QCOMPARE(ui.ComboBox2->currentText(), QStringLiteral("µg"));
    QCOMPARE(ui.ComboBox3->currentText(), QStringLiteral("µmoles"));
    // As at the start, a default unit is text in the field with no entry selected.
    QCOMPARE(ui.ComboBox3->currentIndex(), -1);
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("1000"));
    QVERIFY(!ui.DeleteSpeedButton->isVisibleTo(&mainWindow));
    // DNA/RNA -> Compound: rebuilt with the compound defaults and the stored weight.
    PickEntry(ui.ComboBox1, 0);
    QCOMPARE(ui.Label4->text(), QStringLiteral("Molecular Weight"));
    QCOMPARE(ui.ComboBox2->count(), 15);
    QCOMPARE(ui.ComboBox2->currentText(), QStringLiteral(" g/l"));
    QCOMPARE(ui.ComboBox3->currentText(), QStringLiteral(" %"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("60.050000"));
    QVERIFY(ui.DeleteSpeedButton->isVisibleTo(&mainWindow));
}

// A pick from one nucleic acid to another keeps both the size and the units that the user set; the
// default size of 1000 must not come back.
void BehaviourTest::modeKeepsUserUnitsAndSize() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    PickEntry(ui.ComboBox1, 1);
    ui.MolWeight_Edit->setText(QStringLiteral("2000"));
    PickEntry(ui.ComboBox3, QStringLiteral("pmoles"));
    PickEntry(ui.ComboBox1, 2);
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("2000"));
    QCOMPARE(ui.ComboBox3->currentText(), QStringLiteral("pmoles"));
    // Twice the size on a single strand gives the same amount as 1000 base pairs on a double one:
    // 1.62337662337662 pmoles is 1.62337662337662E-6 µmoles.
    QCOMPARE(ui.Edit1->text(),
             QStringLiteral("DNA (single-stranded): 1 µg\t=\t1.62337662337662 pmoles"));
}

void BehaviourTest::noFileStartsEmptyAndClosesToAZeroByteFile() {
    // Without an argument the fixture starts with no compound file, which is not the same as the
    // empty file of the next test: here not even the DNA entries are in the list.
    TMainWindowFixture fixture;
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    QCOMPARE(ui.ComboBox1->count(), 0);
    QCOMPARE(ui.ComboBox1->currentText(), QString());
    QCOMPARE(ui.MolWeight_Edit->text(), QString());
    QCOMPARE(ui.Label4->text(), QStringLiteral("Molecular Weight"));
    QCOMPARE(ui.Edit1->text(), QStringLiteral("No compound present!"));
    QVERIFY(mainWindow.close());
    // Together with the comparison below this tells an empty file from a missing one. The file has
    // no byte order mark either, as it has zero bytes.
    QVERIFY(QFile::exists(fixture.path));
    QCOMPARE(fixture.ReadFile(), QByteArray());
}

// An existing but empty file does load, so the DNA entries are added and the first of them is
// shown.
void BehaviourTest::emptyFileStartsOnDnaInCompoundMode() {
    const QByteArray empty;
    TMainWindowFixture fixture(&empty);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("DNA (double-stranded)"));
    // Although a DNA entry is shown, the window is still in compound mode: nothing has been picked
    // yet, and the caption and the units are those of a compound.
    QCOMPARE(ui.Label4->text(), QStringLiteral("Molecular Weight"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("0.000000"));
    QCOMPARE(ui.Edit1->text(), QStringLiteral("DNA (double-stranded): 1 g/l\t=\t1 %"));
}

// Each case is run for the amount and for the weight field, with the field's name put into the
// row's name to tell the rows apart.
void BehaviourTest::keyFiltersTurnCommasAndRefuseSecondPoints_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    for (const char* field : {"Edit2", "MolWeight_Edit"}) {
        const QString f = QString::fromLatin1(field);
        QTest::addRow("%s comma becomes point", field) << f << "" << false << ","
                                                       << ".";
        // The comma is first taken as a point and then refused as a second one, so the text stays
        // 1.5.
        QTest::addRow("%s comma after point", field) << f << "1.5" << false << ","
                                                     << "1.5";
        // The point is refused even though it would replace the selected text and its point: the
        // filter looks at the whole text, not at what would remain.
        QTest::addRow("%s second point over selection", field) << f << "1.5" << true << "."
                                                               << "1.5";
        // None of these characters gets through, so neither a sign nor an exponent can be typed;
        // such texts reach the field only by other ways, such as pasting.
        QTest::addRow("%s letters signs blanks", field) << f << "" << false << "a-+ e"
                                                        << "";
        QTest::addRow("%s digits", field) << f << "" << false << "12.5"
                                          << "12.5";
    }
}

void BehaviourTest::keyFiltersTurnCommasAndRefuseSecondPoints() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    auto* edit = mainWindow.findChild<QLineEdit*>(field);
    // Text set from code does not pass the key filter, so the start text is there as given. The
    // cursor then goes to the end, where typing would continue.
    edit->setText(before);
    edit->end(false);
    if (selectAll) {
        edit->selectAll();
    }
    // Sent as single key events, because the filter works on keys.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), after);
}

void BehaviourTest::pastedTextBypassesTheFilter() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    QGuiApplication::clipboard()->setText(QStringLiteral("2,5 g"));
    ui.Edit2->selectAll();
    ui.Edit2->paste();
    QCOMPARE(ui.Edit2->text(), QStringLiteral("2,5 g"));
    // The calculation reads the number at the start and stops at the comma, so it works with 2 and
    // 2 g/l is 0.2 %. The result line still shows the amount as pasted.
    QCOMPARE(ui.Edit1->text(), QStringLiteral("Acetic acid: 2,5 g g/l\t=\t0.2 %"));
}

namespace {

// The position of the text's character at the field's left edge, as it is drawn.
int FirstShownPosition(QLineEdit* field) {
    // A line edit works out how far it is scrolled when it paints. Drawing it into a picture first
    // makes the position asked for below the current one.
    field->grab();
    return field->cursorPositionAt(QPoint(3, field->height() / 2));
}

} // namespace

void BehaviourTest::linesTheProgramWritesShowTheirStart() {
    // The extra compound has a weight whose text is wider than the weight field.
    const QByteArray file = TMainWindowFixture::TraceFile() + "Huge\t-1.23456789E100\r\n";
    TMainWindowFixture fixture(&file);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    ui.ComboBox1->setFocus();
    ui.ComboBox1->lineEdit()->selectAll();
    // The first five characters fit both DNA entries; the s decides for the single-stranded one.
    QTest::keyClicks(ui.ComboBox1, QStringLiteral("DNA (s"));
    // Type-ahead as before: the completed rest stays selected.
    QCOMPARE(ui.ComboBox1->lineEdit()->selectedText(), QStringLiteral("ingle-stranded)"));
    // Makes sure the line is wider than its field. Otherwise the start would be shown anyway and
    // the next check would prove nothing.
    QVERIFY(ui.Edit1->fontMetrics().horizontalAdvance(ui.Edit1->text()) > ui.Edit1->width());
    QCOMPARE(FirstShownPosition(ui.Edit1), 0);
    // A selection that writes a weight too long for its field.
    PickEntry(ui.ComboBox1, QStringLiteral("Huge"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("-1.23456789E100"));
    // The same condition for the weight field: only a text that does not fit can be scrolled away
    // from its start.
    QVERIFY(ui.MolWeight_Edit->fontMetrics().horizontalAdvance(ui.MolWeight_Edit->text()) >
            ui.MolWeight_Edit->width());
    QCOMPARE(FirstShownPosition(ui.MolWeight_Edit), 0);
    QCOMPARE(FirstShownPosition(ui.Edit1), 0);
}

// Key End and Shift change no text here; they are pressed because their release runs the check
// that sets the buttons. The check compares the weight field with the stored weight written out,
// so 58.44 counts as changed against 58.440000, while 1.234567 does not.
void BehaviourTest::buttonRuleForFoundChangedAndNucleicAcidNames() {
    const QByteArray file = "Exact\t1.234567\r\nSodium chloride\t58.44\r\n";
    TMainWindowFixture fixture(&file);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    // A stored weight with exactly six decimals equals its six-decimal mainWindow.
    PickEntry(ui.ComboBox1, QStringLiteral("Exact"));
    QTest::keyClick(ui.ComboBox1, Qt::Key_End);
    QCOMPARE(Buttons(mainWindow), QStringLiteral("--D"));
    QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Already present!"));
    // A changed weight offers Update.
    ui.MolWeight_Edit->setText(QStringLiteral("2"));
    QTest::keyClick(ui.MolWeight_Edit, Qt::Key_Shift);
    QCOMPARE(Buttons(mainWindow), QStringLiteral("-UD"));
    // A nucleic-acid name changes nothing, in any case.
    ui.ComboBox1->SetText(QStringLiteral("rna"));
    QTest::keyClick(ui.ComboBox1, Qt::Key_End);
    // The buttons stay as the step before left them, which is why this follows a state other than
    // the start state.
    QCOMPARE(Buttons(mainWindow), QStringLiteral("-UD"));
    // A name found only by case is no stored name.
    ui.ComboBox1->SetText(QStringLiteral("EXACT"));
    QTest::keyClick(ui.ComboBox1, Qt::Key_End);
    QCOMPARE(Buttons(mainWindow), QStringLiteral("A--"));
    // The caption still dates from an earlier check: as the test with the small letter shows, a
    // name that fits only by case does not set it.
    QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Already present!"));
}

// Follows one new name through table, list and file. The entry must go to the same position in the
// table and in the list, since a selection in the list is looked up in the table by its position.
void BehaviourTest::addInsertsInNameOrder() {
    TMainWindowFixture fixture(&kAlphaGamma);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    ui.ComboBox1->SetText(QStringLiteral("Beta"));
    ui.MolWeight_Edit->setText(QStringLiteral("2.25"));
    // Changes no text, but its release runs the check that finds Beta missing and shows Add, which
    // is then clicked.
    QTest::keyClick(ui.ComboBox1, Qt::Key_End);
    QCOMPARE(Buttons(mainWindow), QStringLiteral("A--"));
    QTest::mouseClick(ui.AddSpeedButton, Qt::LeftButton);
    QCOMPARE(Names(fixture.Compounds()), QStringList({"Alpha", "Beta", "DNA (double-stranded)",
                                                      "DNA (single-stranded)", "Gamma"}));
    QCOMPARE(ui.ComboBox1->itemText(1), QStringLiteral("Beta"));
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Beta"));
    // The new entry is in the list but not selected; the field merely keeps the typed name.
    QCOMPARE(ui.ComboBox1->currentIndex(), -1);
    QVERIFY(!ui.AddSpeedButton->isVisibleTo(&mainWindow));
    // A name equal but for case goes behind the stored one.
    ui.ComboBox1->SetText(QStringLiteral("ALPHA"));
    // Called directly because the button has just been hidden. The weight field still holds 2.25,
    // so ALPHA is stored with that weight, as the file below shows.
    mainWindow.AddCompound();
    QCOMPARE(Names(fixture.Compounds()).mid(0, 2), QStringList({"Alpha", "ALPHA"}));
    // Selecting Gamma afterwards shows Gamma's weight: list and table agree.
    PickEntry(ui.ComboBox1, QStringLiteral("Gamma"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("3.000000"));
    QVERIFY(mainWindow.close());
    // The file starts with the UTF-8 byte order mark, has a tab between name and weight and ends
    // each line with CR LF. Weights are written without padding, and the DNA entries are saved
    // with 0.
    QCOMPARE(fixture.ReadFile(),
             QByteArray("\xEF\xBB\xBF"
                        "Alpha\t1.5\r\nALPHA\t2.25\r\nBeta\t2.25\r\n"
                        "DNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\n"
                        "Gamma\t3\r\n"));
}

// Add reads the weight strictly, unlike the calculation, and must do so before it touches the
// table or the list. After a failure the name and the button are still there, so the user can
// correct the weight and try again.
void BehaviourTest::addWithRejectedWeightChangesNothing() {
    TMainWindowFixture fixture(&kAlphaGamma);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    // An empty text, a comma and a number beyond the double range. They are set from code, since
    // the key filter would not let the comma or the e through.
    for (const QString& weight :
         {QStringLiteral(""), QStringLiteral("1,5"), QStringLiteral("1e999")}) {
        ui.ComboBox1->SetText(QStringLiteral("Beta"));
        ui.MolWeight_Edit->setText(weight);
        QTest::keyClick(ui.ComboBox1, Qt::Key_End);
        QTest::mouseClick(ui.AddSpeedButton, Qt::LeftButton);
        QCOMPARE(fixture.Compounds().Count(), 4);
        QCOMPARE(ui.ComboBox1->count(), 4);
        QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Beta"));
        QVERIFY(ui.AddSpeedButton->isVisibleTo(&mainWindow));
    }
    // One message for each weight, in order. The first two quote the text that cannot be read; the
    // overflow message does not.
    QCOMPARE(fixture.errors,
             QStringList({"'' ist kein gültiger Gleitkommawert",
                          "'1,5' ist kein gültiger Gleitkommawert", "Gleitkommaüberlauf"}));
}

void BehaviourTest::updateStoresTheTypedWeight() {
    TMainWindowFixture fixture(&kAlphaGamma);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    PickEntry(ui.ComboBox1, QStringLiteral("Gamma"));
    // The key below is appended to this text and gives 99.55. It is needed, as setting the text
    // alone causes no key release and so no Update button.
    ui.MolWeight_Edit->setText(QStringLiteral("99.5"));
    QTest::keyClick(ui.MolWeight_Edit, Qt::Key_5);
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("99.55"));
    QCOMPARE(Buttons(mainWindow), QStringLiteral("-UD"));
    QTest::mouseClick(ui.UpdateSpeedButton, Qt::LeftButton);
    // Gamma is at 3, behind Alpha and the two DNA entries.
    QCOMPARE(fixture.Compounds().At(3).mw, 99.55);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Gamma"));
    QVERIFY(!ui.UpdateSpeedButton->isVisibleTo(&mainWindow));
    // A weight that does not read leaves everything as it was.
    ui.MolWeight_Edit->setText(QStringLiteral("x"));
    // RunHandler wraps this direct call because it is meant to fail; the error then appears in the
    // fixture's list. Calls that must succeed are made without it.
    RunHandler([&] { mainWindow.UpdateCompoundWeight(); });
    QCOMPARE(fixture.Compounds().At(3).mw, 99.55);
    QCOMPARE(fixture.errors, QStringList{"'x' ist kein gültiger Gleitkommawert"});
    // A name that is not stored changes nothing in the table.
    ui.ComboBox1->SetText(QStringLiteral("Omega"));
    ui.MolWeight_Edit->setText(QStringLiteral("7"));
    mainWindow.UpdateCompoundWeight();
    QCOMPARE(fixture.Compounds().Count(), 4);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Omega"));
}

void BehaviourTest::deleteAnsweredYesNoAndOnNucleicAcids() {
    TMainWindowFixture fixture(&kAlphaGamma);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    // No: nothing removed, the same entry selected again over the typed text.
    PickEntry(ui.ComboBox1, QStringLiteral("Gamma"));
    // Replaces the text only. The question and the deletion go by the selected entry, not by what
    // the field says.
    ui.ComboBox1->SetText(QStringLiteral("typed"));
    fixture.answer = false;
    QTest::mouseClick(ui.DeleteSpeedButton, Qt::LeftButton);
    // The count proves that the question was put; an unchanged table alone would also fit a click
    // that did nothing.
    QCOMPARE(fixture.questions, 1);
    QCOMPARE(fixture.Compounds().Count(), 4);
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("Gamma"));
    // Yes on the last entry: the one before it is selected, the line recomputed with the
    // weight that stays in the field.
    fixture.answer = true;
    // Gamma was the last of four entries, so its position no longer exists afterwards and the
    // selection must move up by one.
    QTest::mouseClick(ui.DeleteSpeedButton, Qt::LeftButton);
    QCOMPARE(Names(fixture.Compounds()),
             QStringList({"Alpha", "DNA (double-stranded)", "DNA (single-stranded)"}));
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("DNA (single-stranded)"));
    QCOMPARE(ui.MolWeight_Edit->text(), QStringLiteral("3.000000"));
    QCOMPARE(ui.Edit1->text(), QStringLiteral("DNA (single-stranded): 1 g/l\t=\t1 %"));
    // A nucleic-acid name: no question, nothing removed.
    mainWindow.DeleteSelectedCompound();
    QCOMPARE(fixture.questions, 2);
    QCOMPARE(fixture.Compounds().Count(), 3);
}

void BehaviourTest::deleteOfTheOnlyEntryLeavesNoCompound() {
    // The table starts with both DNA entries and then Only, because D sorts before O.
    const QByteArray file = "Only\t1\r\n";
    TMainWindowFixture fixture(&file);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    PickEntry(ui.ComboBox1, QStringLiteral("Only"));
    // Each removal moves the rest up, so position 0 is removed twice and Only is left there.
    fixture.Compounds().Remove(0); // the two DNA entries go first, through the table itself
    fixture.Compounds().Remove(0);
    mainWindow.ClearCompoundField();
    // The field was cleared just before, and Delete needs a selected entry to work on.
    ui.ComboBox1->setCurrentIndex(0);
    mainWindow.DeleteSelectedCompound();
    QCOMPARE(fixture.Compounds().Count(), 0);
    QCOMPARE(ui.ComboBox1->count(), 0);
    QCOMPARE(ui.ComboBox1->currentIndex(), -1);
    QCOMPARE(ui.ComboBox1->currentText(), QString());
    QCOMPARE(ui.Edit1->text(), QStringLiteral("No compound present!"));
    // With nothing selected Delete does nothing at all.
    mainWindow.DeleteSelectedCompound();
    // Still the one question from the deletion above: without a selection the method returns
    // before asking.
    QCOMPARE(fixture.questions, 1);
}

void BehaviourTest::copyPutsTheLineWithTabsOnTheClipboard() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    // Known text beforehand, so the comparison cannot be met by something left from another test.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::mouseClick(ui.CopySpeedButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Acetic acid: 1 g/l\t=\t0.1 %"));
}

// A close that cannot save must be refused, as the changes would be lost with the window. The
// table stays in memory, so the same window can save once the cause is gone.
void BehaviourTest::closeSavesAndAFailingCloseKeepsTheWindowOpen() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    mainWindow.show();
    // Make the save fail: the file's place is a folder now.
    QFile::remove(fixture.path);
    // A folder of the same name cannot be opened for writing, so the save fails whatever rights
    // the user has.
    QDir(fixture.folder.path()).mkdir(QStringLiteral("compounds.txt"));
    QVERIFY(!mainWindow.close());
    QVERIFY(mainWindow.isVisible());
    QCOMPARE(fixture.errors.size(), 1);
    // Only the start is compared, because the reason that follows it comes from the system.
    QVERIFY(fixture.errors[0].startsWith("Datei \"" + fixture.path +
                                         "\" kann nicht erstellt werden. "));
    // Each further close tries again.
    QVERIFY(!mainWindow.close());
    QCOMPARE(fixture.errors.size(), 2);
    QDir(fixture.folder.path()).rmdir(QStringLiteral("compounds.txt"));
    QVERIFY(mainWindow.close());
    QVERIFY(!mainWindow.isVisible());
    // Nothing was changed, so the entries come back as they were loaded, with the byte order mark
    // put in front.
    QCOMPARE(fixture.ReadFile(), QByteArray("\xEF\xBB\xBF") + kTrace);
}

// A close must not simply write its own table over the file. It brings in what has changed there
// since loading and adds the window's own changes.
void BehaviourTest::closeKeepsWhatAnotherWindowSavedMeanwhile() {
    TMainWindowFixture fixture(&kAlphaGamma);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    ui.ComboBox1->SetText(QStringLiteral("Beta"));
    ui.MolWeight_Edit->setText(QStringLiteral("2.25"));
    QTest::keyClick(ui.ComboBox1, Qt::Key_End);
    QTest::mouseClick(ui.AddSpeedButton, Qt::LeftButton);
    // Another window adds Epsilon and changes Gamma's weight, and closes first.
    fixture.WriteFile("Alpha\t1.5\r\nEpsilon\t4\r\nGamma\t3.5\r\n");
    QVERIFY(mainWindow.close());
    // Beta comes from this window and Epsilon from the file. Gamma was loaded as 3 and not touched
    // here, so the file's 3.5 wins over the 3 still in the window's table.
    QCOMPARE(fixture.ReadFile(),
             QByteArray("\xEF\xBB\xBF"
                        "Alpha\t1.5\r\nBeta\t2.25\r\n"
                        "DNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\n"
                        "Epsilon\t4\r\nGamma\t3.5\r\n"));
    // The list is not refilled from the file; the next start shows the merged table.
    QCOMPARE(Names(fixture.Compounds()), QStringList({"Alpha", "Beta", "DNA (double-stranded)",
                                                      "DNA (single-stranded)", "Gamma"}));
}

// A computer that shares the folder holds the lock: after its wait the close names it and
// where the window's change is kept, the window stays open, and once the other computer is
// done the next close saves and drops what it kept.
void BehaviourTest::closeWhileAnotherComputerSavesNamesItAndKeepsTheChanges() {
    // A folder of the test's own takes the kept changes, so the user's real data folder is neither
    // written nor searched. The variable is set before the window is created.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    TMainWindowFixture fixture(&kAlphaGamma);
    TMainWindow& mainWindow = fixture.Create();
    fixture.session->SetKeepsUnsavedChanges(true);
    mainWindow.show();
    const TWindowControls ui(mainWindow);
    ui.ComboBox1->SetText(QStringLiteral("Beta"));
    ui.MolWeight_Edit->setText(QStringLiteral("2.25"));
    QTest::keyClick(ui.ComboBox1, Qt::Key_End);
    QTest::mouseClick(ui.AddSpeedButton, Qt::LeftButton);
    // A fixed local time, written into the lock as seconds since the epoch and expected in the
    // message as 2026-12-31 08:05:00.
    const QDateTime since(QDate(2026, 12, 31), QTime(8, 5, 0));
    {
        // The lock lies beside the compound file and has one item on each line. The message below
        // takes the computer, the user and the time from its third, fourth and fifth line.
        QFile lock(fixture.path + ".lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("4242\nbrelvix\nbench-7.lab.example\nkim\n" +
                   QByteArray::number(since.toSecsSinceEpoch()) +
                   "\n0123456789abcdef0123456789abcdef\n");
    }
    const QByteArray before = fixture.ReadFile();
    QVERIFY(!mainWindow.close());
    QVERIFY(mainWindow.isVisible());
    // With no such file, value(0) yields a default entry whose path is empty, which the next check
    // catches. The path found is needed for the expected message and once more at the end.
    const QString kept = QDir(dataHome.path() + "/brelvix/unsaved")
                             .entryInfoList({"compounds-*.txt"}, QDir::Files)
                             .value(0)
                             .filePath();
    QVERIFY(!kept.isEmpty());
    QCOMPARE(fixture.errors,
             QStringList{"compounds.txt is being saved by kim on bench-7.lab.example since "
                         "2026-12-31 08:05:00\nThe changes are kept in " +
                         kept + "; the next start offers to apply them."});
    // The refused close must not have written anything into the shared file while the other
    // computer held the lock.
    QVERIFY(fixture.ReadFile() == before);
    // Removing the lock plays the other computer finishing its save; the next close then goes
    // through with the same change.
    QFile::remove(fixture.path + ".lock");
    QVERIFY(mainWindow.close());
    QVERIFY(fixture.ReadFile().contains("Beta\t2.25\r\n"));
    QVERIFY2(!QFile::exists(kept), "the saved change is kept still");
    // The variable belongs to the whole process, and the folder it names goes away with this test.
    qunsetenv("XDG_DATA_HOME");
}

void BehaviourTest::closeOverAFileThatBecameUnreadableKeepsTheWindowOpen() {
    TMainWindowFixture fixture(&kAlphaGamma);
    TMainWindow& mainWindow = fixture.Create();
    mainWindow.show();
    // The byte order mark is a literal of its own because a hex escape takes all hex digits that
    // follow it: the A of Alpha would otherwise be read as part of the last byte.
    const QByteArray broken = "\xEF\xBB\xBF"
                              "Alpha\t1\xFF\r\n";
    fixture.WriteFile(broken);
    QVERIFY(!mainWindow.close());
    QVERIFY(mainWindow.isVisible());
    // The close has to read the file again to bring in others' changes. If it cannot, it refuses
    // to save rather than overwrite entries it could not read.
    QCOMPARE(fixture.errors,
             QStringList{"Datei \"" + fixture.path +
                         "\" kann nicht erstellt werden. Keine Zuordnung für Unicode-Zeichen in "
                         "der Multibyte-Zielcodeseite vorhanden"});
    QVERIFY(fixture.ReadFile() == broken);
    // Once the file is mended, the next close saves.
    fixture.WriteFile(kAlphaGamma);
    QVERIFY(mainWindow.close());
    // After the file is mended the same window saves normally; the failed attempt leaves nothing
    // behind that would stop it.
    QCOMPARE(fixture.ReadFile(), QByteArray("\xEF\xBB\xBF"
                                            "Alpha\t1.5\r\nDNA (double-stranded)\t0\r\n"
                                            "DNA (single-stranded)\t0\r\nGamma\t3\r\n"));
}

void BehaviourTest::brokenFileIsReportedAndKeptByteForByte_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    const QString encoding = QStringLiteral(
        "Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite vorhanden");
    // The length is given because the text contains zero bytes, at which it would end otherwise.
    // Two bytes of mark and five more leave half a character at the end.
    QTest::newRow("UTF-16 with an odd byte count") << QByteArray("\xFF\xFEN\0a\0C", 7) << encoding;
    QTest::newRow("invalid UTF-8 after a BOM")
        << QByteArray("\xEF\xBB\xBFSalz\t1\xFF\r\n") << encoding;
    // A 1 followed by some ten million zeros: a well-formed number, but far above the largest
    // double, so the error is the overflow and not the unreadable text.
    QTest::newRow("weight beyond the double range")
        << QByteArray("Salt\t1" + QByteArray(10 * 1024 * 1024, '0') + "\r\n")
        << QStringLiteral("Gleitkommaüberlauf");
    // Read as Windows-1252 every ä would have become Ã¤ at the next close.
    QTest::newRow("UTF-8 without a BOM and one byte that is not")
        << QByteArray("Natriumchlorid \xC3\xA4\t58.44\r\nSalz\t1\r\nBad \xFF byte\t2\r\n")
        << encoding + QStringLiteral(". (Zeile 3)");
}

void BehaviourTest::brokenFileIsReportedAndKeptByteForByte() {
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    TMainWindowFixture fixture(&file);
    TMainWindow& mainWindow = fixture.Create();
    mainWindow.show();
    QCOMPARE(fixture.errors, QStringList{error});
    // A file is loaded as a whole or not at all. Entries before the bad line are not kept, and the
    // DNA entries are not added either.
    QCOMPARE(fixture.Compounds().Count(), 0);
    // The close asks, and leaves the file for the user to mend.
    QVERIFY(mainWindow.close());
    QCOMPARE(fixture.closeQuestions, 1);
    // The close after the question must not write the empty table over the file, which would
    // destroy what the user still can mend.
    QVERIFY(fixture.ReadFile() == file);
}

// After a failed load nothing can be saved: the close asks first, "&Nein" keeps the window
// and what was typed into it, "&Ja" closes and the file stays as it was.
void BehaviourTest::closeAfterAFailedLoadAsksFirst() {
    const QByteArray broken("Salt\tnot a number\r\n");
    TMainWindowFixture fixture(&broken);
    TMainWindow& mainWindow = fixture.Create();
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    const TWindowControls ui(mainWindow);
    ui.ComboBox1->setEditText(QStringLiteral("Urea"));
    ui.MolWeight_Edit->setText(QStringLiteral("60.06"));
    // No key was pressed in this test, so the check that would show Add has not run.
    ui.AddSpeedButton->show();
    ui.AddSpeedButton->click();
    // Urea alone: after the failed load the table was empty, without even the DNA entries.
    QCOMPARE(fixture.Compounds().Count(), 1);
    fixture.closeAnswer = false;
    QVERIFY(!mainWindow.close());
    QVERIFY(mainWindow.isVisible());
    QCOMPARE(fixture.closeQuestions, 1);
    fixture.closeAnswer = true;
    QVERIFY(mainWindow.close());
    // Each close asks anew; the earlier No is not remembered as an answer.
    QCOMPARE(fixture.closeQuestions, 2);
    QVERIFY(fixture.ReadFile() == broken);
    // A window whose load went well asks nothing.
    TMainWindowFixture loaded(&broken);
    // Replaces the broken file before the window is created, so this load succeeds although the
    // fixture was made with the broken bytes.
    loaded.WriteFile("Salt\t1\r\n");
    TMainWindow& good = loaded.Create();
    QVERIFY(good.close());
    QCOMPARE(loaded.closeQuestions, 0);
}

// Whatever fails at start-up fails in the load step, after the caption step: the caption is
// the program's own, and a FIFO in the file's place is left as it is by the close.
void BehaviourTest::startUpFailureComesAfterTheCaption_data() {
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("error");
    // In both rows %1 is replaced by the test's folder, and the error is only the beginning of the
    // expected message.
    QTest::newRow("data folder that cannot be made")
        << "file"
        << "Datei \"%1/home/brelvix/compounds.txt\" kann nicht erstellt werden. ";
    QTest::newRow("FIFO as the compound file")
        << "fifo"
        << "Datei %1/compounds.txt kann nicht geöffnet werden. Not a regular file "
           "but a FIFO";
}

void BehaviourTest::startUpFailureComesAfterTheCaption() {
    QFETCH(QString, thing);
    QFETCH(QString, error);
    TMainWindowFixture fixture;
    const QString root = fixture.folder.path();
    if (thing == "file") {
        // A file where the home's folders must go stops root too.
        fixture.WriteFile("");
        QFile::rename(fixture.path, root + "/home");
        // The function is called later, when the window is created, so it takes its own copy of
        // the folder's path.
        fixture.place = [root] {
            return TCompoundFilePlace{
                root + "/home/brelvix/compounds.txt", root + "/home/brelvix", {}};
        };
    } else {
        // Opening a FIFO for reading waits until someone writes to it, so the program has to look
        // at the kind of file first; otherwise the start would hang here.
        QVERIFY(::mkfifo(QFile::encodeName(fixture.path).constData(), 0600) == 0);
    }
    TMainWindow& mainWindow = fixture.Create();
    QCOMPARE(fixture.errors.size(), 1);
    QVERIFY2(fixture.errors[0].startsWith(error.arg(root)), qPrintable(fixture.errors[0]));
    // The full caption proves that its step was finished before the load failed.
    QCOMPARE(mainWindow.windowTitle(),
             "Brelvix 1.0" + QString(12, ' ') + "2026 Quandrell - Orvantis");
    QCOMPARE(fixture.Compounds().Count(), 0);
    QVERIFY(mainWindow.close());
    // The close adds no second error: after a failed load it does not try to save.
    QCOMPARE(fixture.errors.size(), 1);
    QFileInfo left(fixture.path);
    // True only for the FIFO, which must still be one. In the other case the file was renamed to
    // "home", so nothing is left at this path and the left side is false.
    QCOMPARE(left.exists() && !left.isFile(), thing == "fifo");
}

// The largest double is written with 15 digits, above the largest double: the next start
// must read it, not stop at an overflow and never save again.
void BehaviourTest::largestWeightSurvivesACloseAndARestart() {
    const QByteArray file = "Top\t1.7976931348623157e308\r\n";
    TMainWindowFixture fixture(&file);
    fixture.Create();
    QVERIFY(fixture.mainWindow->close());
    // Rounding 1.7976931348623157 to 15 digits gives 1.79769313486232, which is slightly more than
    // the largest double.
    QVERIFY(fixture.ReadFile().contains("Top\t1.79769313486232E308\r\n"));
    // A second window from the same fixture plays the restart. It replaces the first one, so the
    // window is reached through the fixture instead of a reference kept from before.
    fixture.Create();
    QCOMPARE(fixture.errors, QStringList());
    // Must be the largest double itself and not infinity. Top is at 2, behind the two DNA entries.
    QCOMPARE(fixture.Compounds().At(2).mw, std::numeric_limits<double>::max());
    QVERIFY(fixture.mainWindow->close());
    QVERIFY(fixture.ReadFile().contains("Top\t1.79769313486232E308\r\n"));
}

void BehaviourTest::activationFocusesTheCompoundField() {
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    // The combo box holds the focus for its line edit, so it is the widget to compare with. The
    // focus may arrive after the window becomes active, hence the retry.
    QTRY_COMPARE(QApplication::focusWidget(), ui.ComboBox1);
    QCOMPARE(ui.ComboBox1->lineEdit()->selectedText(), QStringLiteral("Acetic acid"));
    // A later activation (after a message box, say) leaves the focus where it is.
    ui.Edit2->setFocus();
    // Sends the event directly, so the test does not depend on a window manager to take the
    // activation away and give it back.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&mainWindow, &activate);
    QCOMPARE(QApplication::focusWidget(), ui.Edit2);
}

void BehaviourTest::badPastedInputNeverShowsANonFiniteValue() {
    // Covers texts that are no number, numbers that end too early, values at and beyond both ends
    // of the double range, very long digits, and the words and hex form that some number readers
    // accept.
    const QStringList texts = {"abc",
                               "-",
                               "+-1",
                               "   ",
                               "1,5",
                               "1.2.3",
                               "1 000",
                               "\t7",
                               "e",
                               "1e",
                               "1e+",
                               ".",
                               "-0",
                               "1e308",
                               "1e309",
                               "-1e309",
                               "1e-400",
                               "1e99999999999999999999",
                               "1" + QString(1000, '9'),
                               "0." + QString(1000, '0') + "1",
                               QString(300, '9') + "e10",
                               "nan",
                               "inf",
                               "0x1p3",
                               "\u00B5",
                               QString(2000, 'x')};
    TMainWindowFixture fixture(&kTrace);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    // The two number fields and the editable part of all three lists, since any of them can
    // receive pasted text.
    QLineEdit* fields[] = {ui.Edit2, ui.MolWeight_Edit, ui.ComboBox1->lineEdit(),
                           ui.ComboBox2->lineEdit(), ui.ComboBox3->lineEdit()};
    int tried = 0;
    for (QLineEdit* field : fields) {
        for (const QString& text : texts) {
            const QString before = field->text();
            QGuiApplication::clipboard()->setText(text);
            field->selectAll();
            field->paste();
            // Called directly so that the line is computed from the pasted text in any case,
            // whether or not the field's own change caused it.
            mainWindow.Recalculate();
            ++tried;
            const QString line = ui.Edit1->text();
            // These two lines report that nothing was computed, so there is no number in them to
            // check.
            if (line == QLatin1String("No compound present!") ||
                line == QLatin1String("Error: Missing parameter!")) {
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1String("\t=\t"));
            QVERIFY2(equals >= 0, qPrintable(line));
            // Skips the three characters tab, equals sign and tab, then takes the text up to the
            // next blank: from "0.1 %" that is "0.1", without the unit.
            const QString value = line.mid(equals + 3).section(QLatin1Char(' '), 0, 0);
            double parsed = 0;
            try {
                // The strict reader throws on a text that is not a number, which fails the test
                // with the whole line shown.
                parsed = ParseStrictNumber(ToU16View(value));
            } catch (const TProgramError&) {
                QFAIL(qPrintable("not a number in the result line: " + line));
            }
            QVERIFY2(std::isfinite(parsed), qPrintable(line));
            field->setText(before);
        }
    }
    // Add takes the weight field strictly: a bad weight is reported, never stored.
    for (const QString& text : texts) {
        ui.ComboBox1->SetText(QStringLiteral("Pasted"));
        ui.MolWeight_Edit->setText(text);
        // Some of the texts are refused with an error, so the call is wrapped. Others, such as
        // 1e308, are valid weights, and the loop below therefore looks at all stored values
        // instead of expecting none.
        RunHandler([&] { mainWindow.AddCompound(); });
    }
    for (const TCompound& compound : fixture.Compounds().Entries()) {
        QVERIFY(std::isfinite(compound.mw));
    }
    // Five fields with 26 texts each make 130. The counter is raised before the lines without a
    // number are skipped, so it counts those too.
    QCOMPARE(tried, 5 * static_cast<int>(texts.size()));
}
