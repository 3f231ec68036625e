// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The bench window as a user works it: the lines it gives against the tool's, where its
// messages show, Enter and the history, the new compound in the shared file.
#include "benchwindow/BenchWindow.h"
#include "BenchLineCases.h"
#include "benchwindow/BenchHistory.h"
#include "benchwindow/BenchPage.h"
#include "benchwindow/BenchPages.h"
#include "benchwindow/HistoryPane.h"
#include "benchwindow/SingleInstance.h"
#include "compounds/CompoundFileSession.h"
#include "labcalc/LabNumber.h"
#include "window/ComboBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace brelvix;

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

template <typename T> T* Child(QWidget* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    if (!child) {
        qFatal("no %s", qPrintable(name));
    }
    return child;
}
template <typename T> T* Child(QWidget* parent, const char* name) {
    return Child<T>(parent, QString::fromLatin1(name));
}

// Types the text into a field as a user does: the old text selected and typed over, one
// key at a time (each key recomputes).
void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        QTest::keyClicks(field, text);
    }
}

void TypeInto(QComboBox* list, const QString& text) {
    list->lineEdit()->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClick(list->lineEdit(), Qt::Key_Delete);
    // Typed text is not completed in the unit lists; the compound list completes, so its
    // text is set as a pick would set it.
    if (qobject_cast<TComboBox*>(list)) {
        list->setEditText(text);
    } else {
        QTest::keyClicks(list->lineEdit(), text);
    }
}

// "500ml" and "0.5 l" as the number and the unit of the window's two fields.
std::pair<QString, QString> SplitVolume(const std::string& utf8) {
    const std::u16string text = Text(utf8).toStdU16String();
    const std::size_t length = LabNumberLength(text);
    return {QString::fromStdU16String(text.substr(0, length)),
            QString::fromStdU16String(text.substr(length)).trimmed()};
}

// All the messages a page shows, beside its fields and under its result.
QStringList Messages(QWidget* page) {
    QStringList messages;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if ((name == QLatin1String("message") || name.endsWith(QLatin1String("Message"))) &&
            !label->text().isEmpty()) {
            messages << label->text();
        }
    }
    return messages;
}

} // namespace

class BenchWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString path_;
    std::unique_ptr<TBenchCompounds> compounds_;
    std::unique_ptr<TBenchWindow> window_;

    TBenchPage* Open(TLabForm form) {
        const auto& pages = BenchPageSpecs();
        const auto found = std::find_if(pages.begin(), pages.end(), [form](const auto& page) {
            return std::find(page.forms.begin(), page.forms.end(), form) != page.forms.end();
        });
        const int index = static_cast<int>(found - pages.begin());
        window_->Pages()->setCurrentIndex(index);
        // A page built now is laid out when the events come.
        QApplication::processEvents();
        return window_->Page(index);
    }

    QByteArray FileBytes() const {
        QFile file(path_);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Sets every field of the case on its page, and empties the optional ones it leaves out.
    // The widgets are found as the page builds them from the calculation's fields. False for
    // a text that a choice list cannot hold (an unknown method): that refusal is the tool's.
    bool Fill(TBenchPage* page, const test::TBenchLineCase& c) {
        auto given = [&](std::string_view name) -> std::optional<QString> {
            for (const auto& [field, text] : c.fields) {
                if (field == name) {
                    return Text(text);
                }
            }
            return std::nullopt;
        };
        auto line = [&](const QString& name) { return Child<QLineEdit>(page, name); };
        auto list = [&](const QString& name) { return Child<QComboBox>(page, name); };
        const TFormDefinition& definition = DefinitionOf(c.form);
        if (definition.readsCompoundFile) {
            TypeInto(list(QStringLiteral("compound")), *given("name"));
            QComboBox* source = list(QStringLiteral("weightSource"));
            source->setCurrentIndex(given("mw") ? 2 : given("formula") ? 1 : 0);
            TypeInto(line(QStringLiteral("mw")), given("mw").value_or(QString()));
            TypeInto(line(QStringLiteral("formula")), given("formula").value_or(QString()));
        }
        for (const TLabForm form : page->Forms()) {
            for (const TFieldSpec& spec : DefinitionOf(form).fields) {
                if (definition.readsCompoundFile &&
                    (spec.field == TField::Name || spec.field == TField::Mw ||
                     spec.field == TField::Formula)) {
                    continue;
                }
                const std::string_view fieldName = FieldName(spec.field);
                // A field of the page that this calculation does not take stays as it is.
                if (!definition.Spec(spec.field)) {
                    continue;
                }
                const std::optional<QString> text = given(fieldName);
                QString name =
                    QString::fromLatin1(spec.objectName.empty() ? fieldName : spec.objectName);
                if (spec.beside) {
                    name = QString::fromLatin1(FieldName(*spec.beside)) + QStringLiteral("Unit");
                }
                switch (spec.kind) {
                case TFieldKind::Volume: {
                    const auto [number, unit] =
                        SplitVolume(text ? text->toStdString() : std::string());
                    TypeInto(line(name), number);
                    if (!unit.isEmpty()) {
                        TypeInto(list(name + QStringLiteral("Unit")), unit);
                    }
                    break;
                }
                case TFieldKind::Unit:
                    TypeInto(list(name), text.value_or(QString()));
                    break;
                case TFieldKind::Choice: {
                    // The list holds its choices in any case the user types them.
                    const QString choice =
                        text ? *text : QString::fromStdU16String(std::u16string(spec.initial));
                    const int index = list(name)->findText(choice, Qt::MatchFixedString);
                    if (index < 0) {
                        return false;
                    }
                    list(name)->setCurrentIndex(index);
                    break;
                }
                case TFieldKind::Flag:
                    Child<QCheckBox>(page, name)->setChecked(text.has_value());
                    break;
                default:
                    TypeInto(line(name), text.value_or(QString()));
                    break;
                }
            }
        }
        return true;
    }

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("compounds.txt"));
        QFile::remove(path_);
        QVERIFY(QFile::copy(QStringLiteral(BRELVIX_CLI_DATABASE), path_));
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        window_.reset();
        compounds_ = std::make_unique<TBenchCompounds>(TCompoundFilePlace{path_, {}, {}});
        compounds_->Open();
        QVERIFY(compounds_->LoadError().isEmpty());
        window_ = std::make_unique<TBenchWindow>(*compounds_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() {
        window_.reset();
        compounds_.reset();
    }

    // The tool's table: the same texts give the tool's line character for character, or
    // its message beside a field and no line.
    void givesTheToolsLineOrItsMessage() {
        for (const test::TBenchLineCase& c : test::BenchLineCases()) {
            TBenchPage* page = Open(c.form);
            if (!Fill(page, c)) {
                continue;
            }
            const QString expected = Text(c.expected);
            // A page of more than one calculation has a line for each.
            const auto index = static_cast<std::size_t>(
                std::find(page->Forms().begin(), page->Forms().end(), c.form) -
                page->Forms().begin());
            const std::string_view command = DefinitionOf(c.form).subcommand;
            const QString resultName =
                index == 0 ? QStringLiteral("result")
                           : QStringLiteral("result_") + QString::fromLatin1(command);
            const QString shown = Child<QLineEdit>(page, resultName)->text();
            if (expected.startsWith(QLatin1String("error: ")) ||
                expected.startsWith(QLatin1String("usage: "))) {
                QVERIFY2(page->LineOf(index).isEmpty(), qPrintable(page->LineOf(index)));
                QVERIFY(shown.isEmpty());
                QVERIFY2(Messages(page).contains(expected.mid(7)),
                         qPrintable(expected + QStringLiteral(" not in: ") +
                                    Messages(page).join(QLatin1Char('|'))));
                if (page->Forms().size() == 1) {
                    QVERIFY(!Child<QPushButton>(page, "copy")->isEnabled());
                }
            } else {
                QCOMPARE(page->LineOf(index), expected);
                QCOMPARE(shown, QString(expected).replace(QLatin1Char('\t'), QLatin1Char(' ')));
            }
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    // A wrong text is named beside its own field; the others stay quiet.
    void namesTheWrongFieldBesideIt() {
        TBenchPage* page = Open(TLabForm::Weigh);
        TypeInto(Child<QLineEdit>(page, "volume"), QStringLiteral("1x"));
        QLabel* volumeMessage = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("message"))) {
            if (!label->text().isEmpty()) {
                QVERIFY2(!volumeMessage, qPrintable(label->text()));
                volumeMessage = label;
            }
        }
        QVERIFY(volumeMessage);
        QVERIFY2(volumeMessage->text().startsWith(QLatin1String("'1x l' is not a volume")),
                 qPrintable(volumeMessage->text()));
        // In the volume's row, right of its unit.
        const QRect volume = Child<QComboBox>(page, "volumeUnit")->geometry();
        QVERIFY(volumeMessage->geometry().left() >= volume.right());
        QVERIFY(qAbs(volumeMessage->geometry().center().y() - volume.center().y()) <
                volume.height() / 2);
        QCOMPARE(Child<QLabel>(page, "resultMessage")->text(), QString());
        QCOMPARE(Child<QLineEdit>(page, "volume")->accessibleDescription(), volumeMessage->text());
    }

    // The compound list completes what is typed, and the weight used follows it.
    void completesTheCompoundAndShowsItsWeight() {
        TBenchPage* page = Open(TLabForm::Weigh);
        auto* list = Child<TComboBox>(page, "compound");
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, QStringLiteral("Sod"));
        QCOMPARE(list->currentText(), QStringLiteral("Sodium chloride"));
        QCOMPARE(Child<QLabel>(page, "weightUsed")->text(),
                 QStringLiteral("58.44 g/mol, compound file"));
        // A formula's weight shows as it is typed, before the line is complete.
        Child<QComboBox>(page, "weightSource")->setCurrentIndex(1);
        TypeInto(Child<QLineEdit>(page, "formula"), QStringLiteral("KCl"));
        QCOMPARE(Child<QLabel>(page, "weightUsed")->text(),
                 QStringLiteral("74.548 g/mol, formula KCl"));
        TypeInto(Child<QLineEdit>(page, "amount"), QStringLiteral("abc"));
        QCOMPARE(Child<QLabel>(page, "weightUsed")->text(),
                 QStringLiteral("74.548 g/mol, formula KCl"));
    }

    // Enter copies the line and keeps it in the history; Copy all and Save as give every
    // entry.
    void enterCopiesAndKeepsTheLine() {
        TBenchPage* page = Open(TLabForm::FormulaWeight);
        auto* formula = Child<QLineEdit>(page, "formula");
        TypeInto(formula, QStringLiteral("KCl"));
        QTest::keyClick(formula, Qt::Key_Return);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("KCl\t=\t74.548 g/mol"));
        TypeInto(formula, QStringLiteral("Xx"));
        QTest::keyClick(formula, Qt::Key_Return); // no line: nothing taken
        // Opened, the page has the focus in its first field, where Enter takes its line.
        page = Open(TLabForm::NucleicAcid);
        QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>(page, "amount"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        const auto& entries = window_->History()->Entries();
        QCOMPARE(entries.size(), std::size_t(2));
        QCOMPARE(entries[0].page, QStringLiteral("Formula weight"));
        QCOMPARE(entries[1].page, QStringLiteral("Nucleic acids"));
        QCOMPARE(entries[1].line,
                 QStringLiteral("dsDNA 1000 bp: 1 µg\t=\t1.62337662337662 pmoles"));

        window_->History()->CopyAll();
        QCOMPARE(QApplication::clipboard()->text(),
                 HistoryTime(entries[0].time) +
                     QStringLiteral("\tFormula weight\tKCl\t=\t74.548 g/mol\n") +
                     HistoryTime(entries[1].time) +
                     QStringLiteral(
                         "\tNucleic acids\tdsDNA 1000 bp: 1 µg\t=\t1.62337662337662 pmoles\n"));

        const QString csv = folder_.filePath(QStringLiteral("history.csv"));
        window_->History()->SetFileQuestion([csv] { return csv; });
        window_->History()->SaveAs();
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), HistoryCsv(entries));
    }

    // Alt and a letter reaches one control on every page: the page's own labels and buttons,
    // the tabs and the history beside them never share a mnemonic.
    void everyMnemonicIsUniqueOnItsPage() {
        auto mnemonic = [](const QString& text) -> std::optional<QChar> {
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                if (text[i] == QLatin1Char('&')) {
                    if (text[i + 1] != QLatin1Char('&')) {
                        return text[i + 1].toLower();
                    }
                    ++i;
                }
            }
            return std::nullopt;
        };
        QStringList shared;
        for (int i = 0; i < window_->Pages()->count(); ++i) {
            shared << window_->Pages()->tabText(i);
        }
        for (QLabel* label : window_->History()->findChildren<QLabel*>()) {
            shared << label->text();
        }
        for (QAbstractButton* button : window_->History()->findChildren<QAbstractButton*>()) {
            shared << button->text();
        }
        for (int i = 0; i < window_->Pages()->count(); ++i) {
            TBenchPage* page = window_->Page(i);
            QStringList texts = shared;
            for (QLabel* label : page->findChildren<QLabel*>()) {
                texts << label->text();
            }
            for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
                texts << button->text();
            }
            QMap<QChar, QString> owners;
            for (const QString& text : texts) {
                if (const auto key = mnemonic(text)) {
                    QVERIFY2(!owners.contains(*key),
                             qPrintable(page->Title() + QStringLiteral(": '") + owners[*key] +
                                        QStringLiteral("' and '") + text +
                                        QStringLiteral("' share Alt+") + *key));
                    owners.insert(*key, text);
                }
            }
            QVERIFY(owners.size() >= 3);
        }
    }

    // Every field a user reaches with Tab is named for a screen reader.
    void namesEveryField() {
        for (int i = 0; i < window_->Pages()->count(); ++i) {
            window_->Pages()->setCurrentIndex(i);
            for (QWidget* widget : window_->findChildren<QWidget*>()) {
                if (!widget->isVisibleTo(window_.get()) ||
                    !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() ||
                    qobject_cast<QTabWidget*>(widget)) {
                    continue;
                }
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
                QVERIFY(accessible);
                QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                         qPrintable(widget->objectName() + QLatin1Char(' ') +
                                    QString::fromLatin1(widget->metaObject()->className())));
            }
        }
    }

    // The formula's weight goes into the file at once, beside what another program saved
    // meanwhile, and that program's later save keeps it.
    void addsTheFormulaAsACompound() {
        TCompoundFileSession mainWindow(TCompoundFilePlace{path_, {}, {}});
        mainWindow.Open();

        TBenchPage* page = Open(TLabForm::FormulaWeight);
        TypeInto(Child<QLineEdit>(page, "formula"), QStringLiteral("KCl"));
        auto* add = Child<QPushButton>(page, "addCompound");
        QVERIFY(!add->isEnabled());
        TypeInto(Child<QLineEdit>(page, "newCompoundName"), QStringLiteral("Potassium chloride"));
        QVERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(
            Child<QLabel>(page, "addStatus")->text(),
            QStringLiteral("'Potassium chloride' added to the compound file with 74.548 g/mol."));
        QVERIFY2(FileBytes().contains("Potassium chloride\t74.548"), FileBytes().constData());
        // At once in the compound lists of the other pages.
        TBenchPage* weigh = Open(TLabForm::Weigh);
        TypeInto(Child<QComboBox>(weigh, "compound"), QStringLiteral("Potassium chloride"));
        QCOMPARE(Child<QLabel>(weigh, "weightUsed")->text(),
                 QStringLiteral("74.548 g/mol, compound file"));
        // A name already there is not added twice.
        page = Open(TLabForm::FormulaWeight);
        const QByteArray before = FileBytes();
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(Child<QLabel>(page, "addStatus")->text(),
                 QStringLiteral("'Potassium chloride' is already in the compound file."));
        QCOMPARE(FileBytes(), before);

        // The other program, loaded before the addition, adds its own and saves.
        mainWindow.Table().Insert({QStringLiteral("Glycine"), 75.07});
        mainWindow.Save();
        TCompoundFileSession reread(TCompoundFilePlace{path_, {}, {}});
        reread.Open();
        QVERIFY(reread.Table().FindExact(QStringLiteral("Potassium chloride")));
        QVERIFY(reread.Table().FindExact(QStringLiteral("Glycine")));
        QVERIFY(reread.Table().FindExact(QStringLiteral("Heavy")));
    }
};

// CSV: every field quoted, quotes doubled, commas, tabs and line breaks kept inside.
class BenchHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void writesCsvThatSpreadsheetsRead() {
        const QDateTime time(QDate(2026, 12, 16), QTime(14, 5, 9));
        const std::vector<THistoryEntry> entries = {
            {time, QStringLiteral("Weigh"), QStringLiteral("a, \"b\"\t=\t1 µg")},
            {time, QStringLiteral("Dilute"), QStringLiteral("two\nlines")}};
        QCOMPARE(HistoryCsv(entries),
                 QByteArray("\"time\",\"page\",\"line\"\r\n"
                            "\"2026-12-16 14:05:09\",\"Weigh\",\"a, \"\"b\"\"\t=\t1 \xc2\xb5g\"\r\n"
                            "\"2026-12-16 14:05:09\",\"Dilute\",\"two\nlines\"\r\n"));
        QCOMPARE(HistoryCsv({}), QByteArray("\"time\",\"page\",\"line\"\r\n"));
    }
};

// One bench per user: a later start talks only to a socket of this user's own.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void raisesOnlyAnInstanceOfThisUser() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bench.socket"));
        TSingleInstance running;
        QVERIFY(running.Listen(path));
        QSignalSpy raised(&running, &TSingleInstance::raiseRequested);
        bool answered = false;
        std::thread later([&] { answered = TSingleInstance::AskRunningToRaise(path); });
        QTRY_COMPARE(raised.count(), 1);
        later.join();
        QVERIFY(answered);

        // The same socket handed to another user, as a stranger's squatting socket in the
        // shared temporary folder would be: no start asks it, so a window of our own opens.
        if (::getuid() != 0) {
            QSKIP("only root can give the socket to another user");
        }
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        std::thread stranger([&] { answered = TSingleInstance::AskRunningToRaise(path); });
        QTest::qWait(300);
        stranger.join();
        QVERIFY(!answered);
        QCOMPARE(raised.count(), 1);
    }

    void aFileInPlaceOfTheSocketIsNoInstance() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bench.socket"));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QVERIFY(!TSingleInstance::AskRunningToRaise(path));
        TSingleInstance instance;
        QVERIFY(instance.Listen(path));
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    int failures = 0;
    {
        BenchWindowTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        BenchHistoryTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        SingleInstanceTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

#include "BenchWindowTest.moc"
