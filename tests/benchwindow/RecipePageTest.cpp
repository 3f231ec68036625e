// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The bench window's Recipe page: 500 ml of 1X PBS from the starter set with the numbers the
// tool prints, a missing weight marked, the bench sheet as a PDF read back by pdftotext, a
// recipe edited in its dialog and found again after a restart.
#include "benchwindow/RecipePage.h"
#include "References.h"
#include "benchwindow/BenchWindow.h"
#include "benchwindow/HistoryPane.h"
#include "benchwindow/HistoryStore.h"
#include "benchwindow/RecipeEditor.h"
#include "recipes/RecipeFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace brelvix;

namespace {

// Finds a widget by its object name and type, at any depth below the parent. A missing one ends
// the whole run through qFatal, so callers use the pointer unchecked. The names are a contract
// with the page and the dialogs: renaming one there means renaming it here.
template <typename T> T* Child(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) {
        qFatal("no %s", name);
    }
    return child;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one folder, so each finds
// the files as the ones before left them. The tests that expect PBS at 137 mM must stay ahead of
// editsARecipeAndFindsItAgainAfterARestart, which saves it at 150 mM.
class RecipePageTest : public QObject {
    Q_OBJECT

private:
    // Declared first and so destroyed last: the window goes before the store and the compounds it
    // was given by reference, and the folder with its files after them all.
    QTemporaryDir folder_;
    std::unique_ptr<TBenchCompounds> compounds_;
    std::unique_ptr<THistoryStore> history_;
    std::unique_ptr<TBenchWindow> window_;

    QString RecipePath() const { return folder_.filePath("recipes.txt"); }

    // Stands for a restart of the program: everything in memory is dropped and built again from
    // the same files. The window goes first because it refers to the other two. The store is reset
    // explicitly, since a plain assignment would build the new one while the old one still
    // existed. Pointers to widgets taken before this call dangle after it.
    void Start() {
        window_.reset();
        history_.reset();
        compounds_ = std::make_unique<TBenchCompounds>(
            TCompoundFilePlace{folder_.filePath("compounds.txt"), {}, {}});
        compounds_->Open();
        QVERIFY(compounds_->LoadError().isEmpty());
        history_ = std::make_unique<THistoryStore>(folder_.filePath("history.sqlite"), QString());
        window_ = std::make_unique<TBenchWindow>(*compounds_, *history_,
                                                 TCompoundFilePlace{RecipePath(), {}, {}});
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // A widget on a hidden tab cannot take the focus, which the key test needs, so the Recipe
        // page is brought to the front.
        window_->Pages()->setCurrentWidget(window_->Recipes());
        QApplication::processEvents();
    }

    TRecipePage* Page() { return window_->Recipes(); }
    QTableWidget* Table() { return Page()->Components(); }
    // Column 0 holds the tick box, 1 the name, 2 the amount, 3 the calculation or the reason there
    // is none. item() is null outside the table, so tests that read several rows compare rowCount
    // first.
    QString Cell(int row, int column) { return Table()->item(row, column)->text(); }

    // Sets the three inputs as a user would, but sends no Enter and runs no event loop: the tests
    // read the table straight afterwards, so the page has to recalculate as the texts change.
    void Choose(const QString& recipe, const QString& volume, const QString& strength) {
        auto* list = Child<QComboBox>(Page(), "recipeList");
        // findText gives -1 for a name that is not listed, which clears the selection; the
        // comparison below then fails instead of the test going on with another recipe.
        list->setCurrentIndex(list->findText(recipe));
        QCOMPARE(list->currentText(), recipe);
        Child<QLineEdit>(Page(), "recipeVolume")->setText(volume);
        Child<QLineEdit>(Page(), "recipeStrength")->setText(strength);
    }

private slots:
    void initTestCase() {
        QVERIFY(QFile::copy(BRELVIX_STARTER_RECIPES, RecipePath()));
        QVERIFY(QFile::copy(BRELVIX_STARTER_COMPOUNDS, folder_.filePath("compounds.txt")));
        // QFile::copy takes over the permissions of its source, so a starter file that is
        // read-only would give a copy that later tests could not append to or save.
        QFile::setPermissions(RecipePath(), QFile::ReadOwner | QFile::WriteOwner);
        Start();
    }

    // The tool's numbers (tests/cli: recipe PBS 500ml), each against pint here too.
    void makesPbsWithTheToolsNumbers() {
        Choose(QStringLiteral("PBS"), QStringLiteral("500 ml"), QStringLiteral("1X"));
        QCOMPARE(Table()->rowCount(), 4);
        const QStringList amounts = {Cell(0, 2), Cell(1, 2), Cell(2, 2), Cell(3, 2)};
        // Sodium chloride, for example: 0.137 mol/l * 0.5 l = 0.0685 mol, times 58.44 g/mol =
        // 4.00314 g.
        QCOMPARE(amounts, (QStringList{"4.00314 g", "100.6425 mg", "709.8 mg", "122.481 mg"}));
        QCOMPARE(Cell(0, 1), QStringLiteral("Sodium chloride"));
        QCOMPARE(Cell(0, 3), QStringLiteral("137 mM in 500 ml; 58.44 g/mol, compound file"));
        QCOMPARE(Child<QLabel>(Page(), "recipeWater")->text(),
                 QStringLiteral("Then: water to 500 ml"));
        // The units asked for are the ones the page shows, g for the first row and mg for the
        // rest, because only the leading numbers are compared below.
        const std::vector<double> reference = test::PintValues({
            "137 mmol/l * 500 ml * 58.44 g/mol -> g",
            "2.7 mmol/l * 500 ml * 74.55 g/mol -> mg",
            "10 mmol/l * 500 ml * 141.96 g/mol -> mg",
            "1.8 mmol/l * 500 ml * 136.09 g/mol -> mg",
        });
        for (int i = 0; i < amounts.size(); ++i) {
            QVERIFY2(test::Agree(test::LeadingNumber(amounts[i].toStdString()),
                                 reference[static_cast<std::size_t>(i)]),
                     qPrintable(amounts[i]));
        }
        // Ticked at the balance, row by row.
        QTableWidgetItem* box = Table()->item(0, 0);
        QCOMPARE(box->checkState(), Qt::Unchecked);
        // The current cell is the name, not the box: Return anywhere in the row has to tick it.
        Table()->setCurrentCell(0, 1);
        Table()->setFocus();
        QTest::keyClick(Table(), Qt::Key_Return);
        QCOMPARE(box->checkState(), Qt::Checked);
        // 2X at 250 ml weighs the same.
        Choose(QStringLiteral("PBS"), QStringLiteral("250ml"), QStringLiteral("2x"));
        // 2 * 137 mM in 0.25 l is again 0.0685 mol. The inputs also cover a volume without a space
        // and a small x.
        QCOMPARE(Cell(0, 2), QStringLiteral("4.00314 g"));
    }

    void sheetAsPdfHoldsEveryComponentAndTheHistoryTheLines() {
        Choose(QStringLiteral("PBS"), QStringLiteral("500 ml"), QStringLiteral("1X"));
        // Counted after Choose, so that the lines counted below are those the sheet itself adds.
        const std::size_t before = window_->History()->Entries().size();
        const QString pdf = folder_.filePath("PBS.pdf");
        QCOMPARE(Page()->SaveSheetAsPdf(pdf), QString());
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Also false when the program could not be started, hence the message.
        QVERIFY2(text.waitForFinished(60000), "pdftotext (poppler-utils) did not run");
        // Runs of spaces and line breaks become one space, so a text matches even where the layout
        // pads or wraps it.
        const QString sheet = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        for (const QString& expected :
             {QStringLiteral("PBS"),
              QStringLiteral("Strength 1X, volume 500 ml, ") +
                  QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
              QStringLiteral("Sodium chloride: 4.00314 g"),
              QStringLiteral("Potassium chloride: 100.6425 mg"),
              QStringLiteral("Sodium phosphate dibasic (Na2HPO4): 709.8 mg"),
              QStringLiteral("Potassium phosphate monobasic (KH2PO4): 122.481 mg"),
              QStringLiteral("water to 500 ml"),
              QStringLiteral("Note: Dissolve in 80 % of the volume, adjust to pH 7.4 with HCl")}) {
            QVERIFY2(sheet.contains(expected),
                     qPrintable(expected + QStringLiteral(" in: ") + sheet));
        }
        // Four components and the water make five lines.
        QCOMPARE(window_->History()->Entries().size(), before + 5);
        // Kept in the history file: there again at the next start, the water with its volume.
        Start();
        const std::vector<THistoryEntry> entries = window_->History()->Entries();
        QCOMPARE(entries.size(), before + 5);
        QCOMPARE(entries.back().page, QStringLiteral("Recipe"));
        QCOMPARE(entries.back().line, QStringLiteral("water to 500 ml"));
        QCOMPARE(entries.back().unit, QStringLiteral("ml"));
        // The first entry of the whole history, so no earlier test may record a different line
        // before this one.
        QCOMPARE(entries.front().line,
                 QStringLiteral("Sodium chloride (58.44 g/mol, compound file): 137 mM in 500 "
                                "ml\t=\t4.00314 g"));
    }

    void marksAComponentWithoutAWeight() {
        QFile file(RecipePath());
        QVERIFY(file.open(QIODevice::Append));
        // The format in small: a recipe line with its name, then one line per component that
        // begins with a tab, all ended by CRLF. The leading CRLF keeps the new recipe off the
        // file's last line.
        file.write("\r\nrecipe\tLysis\r\n\tSodium chloride\t150 mM\r\n\tNovel detergent\t1 mM\r\n");
        file.close();
        // The open window read the file before the lines were added; a restart reads them.
        Start();
        Choose(QStringLiteral("Lysis"), QStringLiteral("100 ml"), QStringLiteral("1X"));
        QCOMPARE(Table()->rowCount(), 2);
        QCOMPARE(Cell(1, 1), QStringLiteral("Novel detergent"));
        QCOMPARE(Cell(1, 2), QStringLiteral("?"));
        QVERIFY(Cell(1, 3).startsWith(QStringLiteral("Not found: ")));
        // What has no amount cannot be ticked off as weighed.
        QVERIFY(!(Table()->item(1, 0)->flags() & Qt::ItemIsUserCheckable));
        // The row beside it is still calculated: 0.15 mol/l * 0.1 l * 58.44 g/mol = 0.8766 g.
        QCOMPARE(Cell(0, 2), QStringLiteral("876.6 mg"));
        // A component that cannot be made at this strength is marked with its reason, not as
        // a weight not found.
        Choose(QStringLiteral("TAE 50X"), QStringLiteral("1 l"), QStringLiteral("600X"));
        QCOMPARE(Table()->rowCount(), 3);
        QCOMPARE(Cell(2, 2), QStringLiteral("?"));
        QCOMPARE(Cell(2, 3), QStringLiteral("Cannot be made: the target concentration is above "
                                            "the stock concentration"));
        QVERIFY(!(Table()->item(2, 0)->flags() & Qt::ItemIsUserCheckable));
    }

    // Edited in the dialog (a name already used refused first), saved at once, found again
    // after a restart; the file's comments stay.
    void editsARecipeAndFindsItAgainAfterARestart() {
        Choose(QStringLiteral("PBS"), QStringLiteral("500 ml"), QStringLiteral("1X"));
        bool refused = false;
        // Queued before the click, because click() does not return until the modal dialog is
        // closed: the dialog's own event loop runs this function. The same pattern serves every
        // dialog below, and the locals captured by reference are still alive then.
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<TRecipeEditor*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            Child<QLineEdit>(editor, "recipeName")->setText(QStringLiteral("tbs"));
            editor->accept();
            // Read while the dialog is still open; the refused accept() must leave it there with
            // its message.
            refused = editor->isVisible() &&
                      Child<QLabel>(editor, "recipeEditorMessage")->text().contains("already");
            // Its own old name must not count as one already used.
            Child<QLineEdit>(editor, "recipeName")->setText(QStringLiteral("PBS"));
            Child<QLineEdit>(editor, "recipeNote")->setText(QStringLiteral("pH 7.2 for us"));
            auto* table = Child<QTableWidget>(editor, "recipeEditorComponents");
            table->item(0, 1)->setText(QStringLiteral("150 mM"));
            editor->accept();
        });
        Child<QPushButton>(Page(), "recipeEdit")->click();
        QVERIFY(refused);
        // 0.15 mol/l * 0.5 l * 58.44 g/mol. Nothing is chosen again first, so the page has to
        // recalculate by itself once the dialog closes.
        QCOMPARE(Cell(0, 2), QStringLiteral("4.383 g"));
        Start();
        Choose(QStringLiteral("PBS"), QStringLiteral("500 ml"), QStringLiteral("1X"));
        QCOMPARE(Cell(0, 2), QStringLiteral("4.383 g"));
        QCOMPARE(Child<QLabel>(Page(), "recipeNote")->text(),
                 QStringLiteral("Note: pH 7.2 for us"));
        QFile file(RecipePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("# Source: Cold Spring Harbor Protocols"));
        QVERIFY(
            bytes.contains("recipe\tPBS\r\nnote\tpH 7.2 for us\r\n\tSodium chloride\t150 mM\r\n"));
    }

    // A recipe whose save fails stays in the window, said; the close saves it again and asks
    // before it is dropped.
    void keepsAChangeItCouldNotSaveUntilTheClose() {
        // The window refers to the store that is replaced below, so it has to go first.
        window_.reset();
        // Not created yet, which is what makes the save fail.
        const QString folder = folder_.filePath("gone");
        // A file of its own: the new store is built before the assignment destroys the old one,
        // which has the first file.
        history_ = std::make_unique<THistoryStore>(folder_.filePath("history2.sqlite"), QString());
        window_ = std::make_unique<TBenchWindow>(
            *compounds_, *history_, TCompoundFilePlace{folder + "/recipes.txt", {}, {}});
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<TRecipeEditor*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            Child<QLineEdit>(editor, "recipeName")->setText(QStringLiteral("Mine"));
            // A new recipe gets its first row from this button; the cells filled in below exist
            // only after it.
            Child<QPushButton>(editor, "addComponent")->click();
            auto* table = Child<QTableWidget>(editor, "recipeEditorComponents");
            table->item(0, 0)->setText(QStringLiteral("Urea"));
            table->item(0, 1)->setText(QStringLiteral("8 M"));
            editor->accept();
        });
        Child<QPushButton>(Page(), "recipeCreate")->click();
        QVERIFY(Page()->HasUnsavedChanges());
        QVERIFY(Child<QLabel>(Page(), "recipeMessage")->text().startsWith("Not saved: "));
        QCOMPARE(Child<QComboBox>(Page(), "recipeList")->currentText(), QStringLiteral("Mine"));
        QString asked;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Taken before the click, which closes the box.
            asked = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        // Cancel has to stop the close, so close() returns false and the window stays, with the
        // recipe in it.
        QVERIFY(!window_->close());
        QVERIFY(asked.startsWith("The changes to the recipes could not be saved: "));
        QVERIFY(window_->isVisible());
        // Once the folder is there, the close saves the recipe.
        QVERIFY(QDir().mkpath(folder));
        // No timer is set this time: a question here would wait for an answer, so the close has to
        // save without asking.
        QVERIFY(window_->close());
        // The closed window is hidden but still owned by window_, so its page can be asked.
        QVERIFY(!Page()->HasUnsavedChanges());
        QFile file(folder + "/recipes.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A new file holds just this recipe, and no note line where no note was given.
        QCOMPARE(file.readAll(), QByteArray("recipe\tMine\r\n\tUrea\t8 M\r\n"));
    }

    // Another window saved a change to the same recipe meanwhile: both are kept, and the page
    // shows this window's as the name the save gave it, the other's under the old name.
    void showsBothWhenAnotherWindowChangedTheSameRecipe() {
        // The order matters: this window reads TE first, the other session then saves its change,
        // and the edit here starts from the older state. The restart also leaves the folder of the
        // test before.
        Start();
        TRecipeFileSession other(TCompoundFilePlace{RecipePath(), {}, {}});
        other.Open();
        // A copy, so the session's own recipe stays as it is until Put. TE has to be in the
        // starter set, as the result is used unchecked.
        TRecipe theirs = *other.Find(u"TE");
        theirs.note = u"from the other window";
        other.Put(theirs, u"TE");
        QVERIFY(other.Save().isEmpty());
        Choose(QStringLiteral("TE"), QStringLiteral("100 ml"), QStringLiteral("1X"));
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<TRecipeEditor*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            Child<QLineEdit>(editor, "recipeNote")->setText(QStringLiteral("from this window"));
            editor->accept();
        });
        Child<QPushButton>(Page(), "recipeEdit")->click();
        QVERIFY(Child<QLabel>(Page(), "recipeMessage")->text().contains("\"TE (2)\""));
        auto* list = Child<QComboBox>(Page(), "recipeList");
        QCOMPARE(list->currentText(), QStringLiteral("TE (2)"));
        QCOMPARE(Child<QLabel>(Page(), "recipeNote")->text(),
                 QStringLiteral("Note: from this window"));
        // The other window's change is in the list without a restart, so the save has to bring it
        // into this page as well.
        Choose(QStringLiteral("TE"), QStringLiteral("100 ml"), QStringLiteral("1X"));
        QCOMPARE(Child<QLabel>(Page(), "recipeNote")->text(),
                 QStringLiteral("Note: from the other window"));
    }

    void cleanupTestCase() { window_.reset(); }
};

// Widgets need the QApplication this macro makes; the history store's tests get by with the
// guiless one.
QTEST_MAIN(RecipePageTest)
#include "RecipePageTest.moc"
