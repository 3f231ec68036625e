// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The bench window as a user works it: the lines it gives against the tool's, where its
// messages show and in which words, the focus, what a screen reader hears, Enter and the
// history kept from one start to the next, the new compound in the shared file.
#include "benchwindow/BenchWindow.h"
#include "BenchLineCases.h"
#include "benchwindow/Announcer.h"
#include "benchwindow/BenchHistory.h"
#include "benchwindow/BenchPage.h"
#include "benchwindow/BenchPages.h"
#include "benchwindow/HistoryPane.h"
#include "benchwindow/HistoryStore.h"
#include "benchwindow/MessageLabel.h"
#include "benchwindow/RecipePage.h"
#include "benchwindow/SingleInstance.h"
#include "compounds/CompoundFileSession.h"
#include "labcalc/LabNumber.h"
#include "widgets/ComboBox.h"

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
#include <QScreen>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <thread>

#include <ctime>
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

// What the announcer said: its text each time it was shown, which a screen reader hears
// as object:state-changed:showing (the AT-SPI side is in tests/e2e/bench_screen_reader.py).
class TAnnouncements : public QObject {
public:
    explicit TAnnouncements(TAnnouncer* announcer) : announcer_(announcer) {
        announcer->installEventFilter(this);
    }
    QStringList said;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == announcer_ && event->type() == QEvent::Show) {
            said << announcer_->Text();
        }
        return false;
    }

private:
    TAnnouncer* announcer_;
};

} // namespace

class BenchWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString path_;
    QString historyPath_;
    std::unique_ptr<TBenchCompounds> compounds_;
    std::unique_ptr<THistoryStore> history_;
    std::unique_ptr<TBenchWindow> window_;

    // The window over the compound file and the history file, as a start makes it.
    void Start() {
        window_.reset();
        history_.reset();
        compounds_ = std::make_unique<TBenchCompounds>(TCompoundFilePlace{path_, {}, {}});
        compounds_->Open();
        QVERIFY(compounds_->LoadError().isEmpty());
        history_ = std::make_unique<THistoryStore>(historyPath_, QString());
        window_ = std::make_unique<TBenchWindow>(
            *compounds_, *history_, TCompoundFilePlace{folder_.filePath("recipes.txt"), {}, {}});
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void WriteCompoundFile(const QByteArray& bytes) {
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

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

    QByteArray FileBytes(const QString& path) const {
        QFile file(path);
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
        // A field typed in place of others (a dilution in place of the concentrations) is
        // emptied first: they are disabled while it is given, as a user finds them.
        for (const TFieldSpec& spec : definition.fields) {
            if (spec.leftOutWith) {
                TypeInto(line(QString::fromLatin1(FieldName(*spec.leftOutWith))), QString());
            }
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
                case TFieldKind::Volume:
                case TFieldKind::Density: {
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

    // The message beside the row of this widget.
    static QString MessageBeside(QWidget* page, QWidget* field) {
        const QRect place = field->geometry();
        for (auto* label : page->findChildren<TMessageLabel*>(QStringLiteral("message"))) {
            const QRect at = label->geometry();
            if (at.left() >= place.right() && qAbs(at.center().y() - place.center().y()) <
                                                  qMax(place.height(), at.height()) / 2 + 1) {
                return label->text();
            }
        }
        return QStringLiteral("(no message place)");
    }

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("compounds.txt"));
        historyPath_ = folder_.filePath(QStringLiteral("history.sqlite"));
        QFile::remove(path_);
        QFile::remove(historyPath_);
        QVERIFY(QFile::copy(QStringLiteral(BRELVIX_CLI_DATABASE), path_));
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        Start();
    }

    void cleanup() {
        window_.reset();
        history_.reset();
        compounds_.reset();
    }

    // The tool's table: the same texts give the tool's line character for character, or
    // its message (in the window's words) beside a field and no line.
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
                const QString message =
                    c.windowMessage.empty() ? expected.mid(7) : Text(c.windowMessage);
                QVERIFY2(page->LineOf(index).isEmpty(), qPrintable(page->LineOf(index)));
                QVERIFY(shown.isEmpty());
                QVERIFY2(Messages(page).contains(message),
                         qPrintable(message + QStringLiteral(" not in: ") +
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
        TMessageLabel* volumeMessage = nullptr;
        for (auto* label : page->findChildren<TMessageLabel*>(QStringLiteral("message"))) {
            if (!label->text().isEmpty()) {
                QVERIFY2(!volumeMessage, qPrintable(label->text()));
                volumeMessage = label;
            }
        }
        QVERIFY(volumeMessage);
        QCOMPARE(volumeMessage->text(), QStringLiteral("not a number"));
        // In the volume's row, right of its unit.
        const QRect volume = Child<QComboBox>(page, "volumeUnit")->geometry();
        QVERIFY(volumeMessage->geometry().left() >= volume.right());
        QVERIFY(qAbs(volumeMessage->geometry().center().y() - volume.center().y()) <
                volume.height() / 2);
        QCOMPARE(Child<QLabel>(page, "resultMessage")->text(), QString());
        QCOMPARE(Child<QLineEdit>(page, "volume")->accessibleDescription(), volumeMessage->text());
    }

    // The window's own words, beside the field they concern; blanks around a value are not
    // the value's; the accepted units are in the unit list's tooltip.
    void speaksInItsOwnWords_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const int weigh = int(TLabForm::Weigh);
        QTest::newRow("empty") << weigh << "amount"
                               << ""
                               << "enter a concentration";
        QTest::newRow("too large") << weigh << "amount"
                                   << "1e400"
                                   << "too large";
        QTest::newRow("too small") << weigh << "amount"
                                   << "1e-400"
                                   << "too small";
        QTest::newRow("not a number") << weigh << "amount"
                                      << "1,5,0"
                                      << "not a number";
        QTest::newRow("trailing blank") << weigh << "amount"
                                        << "150 "
                                        << "";
        QTest::newRow("blanks in a volume") << weigh << "volume"
                                            << " 500 "
                                            << "";
        QTest::newRow("unknown unit") << weigh << "amountUnit"
                                      << "xyz"
                                      << "unknown unit";
        QTest::newRow("unit of a mass") << weigh << "amountUnit"
                                        << "mg"
                                        << "this unit does not fit here";
        QTest::newRow("purity as a fraction") << weigh << "purity"
                                              << "0.98"
                                              << "write the purity in percent, e.g. 98";
        QTest::newRow("no target") << int(TLabForm::Dilute) << "target"
                                   << ""
                                   << "enter the target concentration";
        QTest::newRow("no length") << int(TLabForm::NucleicAcid) << "length"
                                   << ""
                                   << "enter a length";
        // The pages by sequence speak as the others do.
        QTest::newRow("no sequence") << int(TLabForm::Oligo) << "sequence"
                                     << ""
                                     << "enter a sequence";
        QTest::newRow("no A260") << int(TLabForm::A260) << "a260"
                                 << ""
                                 << "enter the A260";
        QTest::newRow("A260 not a number") << int(TLabForm::A260) << "a260"
                                           << "0,5,1"
                                           << "not a number";
        QTest::newRow("no amount to resuspend") << int(TLabForm::Resuspend) << "amount"
                                                << ""
                                                << "enter an amount";
        QTest::newRow("nothing to resuspend to") << int(TLabForm::Resuspend) << "target"
                                                 << ""
                                                 << "enter a concentration or a volume";
        QTest::newRow("no vector mass") << int(TLabForm::Ligate) << "amount"
                                        << ""
                                        << "enter the vector's mass";
        QTest::newRow("no insert length") << int(TLabForm::Ligate) << "insert"
                                          << ""
                                          << "enter the insert's length";
        QTest::newRow("vector length too large") << int(TLabForm::Ligate) << "vector"
                                                 << "1e400"
                                                 << "too large";
    }
    void speaksInItsOwnWords() {
        QFETCH(int, form);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TBenchPage* page = Open(static_cast<TLabForm>(form));
        QWidget* widget = page->findChild<QWidget*>(field);
        QVERIFY(widget);
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            TypeInto(list, text);
            QVERIFY2(list->toolTip().startsWith(QLatin1String("Accepted here: g/l, mg/l")) ||
                         list->objectName() != QLatin1String("amountUnit"),
                     qPrintable(list->toolTip()));
        } else {
            TypeInto(static_cast<QLineEdit*>(widget), text);
        }
        QCOMPARE(MessageBeside(page, widget), message);
        if (message.isEmpty()) {
            QVERIFY2(!page->Line().isEmpty(), qPrintable(Messages(page).join(QLatin1Char('|'))));
            QVERIFY(!page->Line().contains(QLatin1String("  ")));
        }
    }

    // A compound the file does not hold, and one it holds without a weight: said in the
    // window's terms, under the result. Those without a weight are not offered.
    void offersOnlyCompoundsWithAWeight() {
        WriteCompoundFile("DNA (double-stranded)\t0\r\nEthanol\r\nSodium chloride\t58.44\r\n");
        Start();
        TBenchPage* page = Open(TLabForm::Weigh);
        auto* list = Child<TComboBox>(page, "compound");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->itemText(0), QStringLiteral("Sodium chloride"));
        list->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, QStringLiteral("E"));
        QCOMPARE(list->currentText(), QStringLiteral("E")); // not completed to Ethanol
        TypeInto(list, QStringLiteral("DNA (double-stranded)"));
        QCOMPARE(Child<QLabel>(page, "resultMessage")->text(),
                 QStringLiteral("no weight stored for DNA (double-stranded): choose Weight from: "
                                "Formula or type the weight"));
        QCOMPARE(Child<QLabel>(page, "weightUsed")->text(),
                 QStringLiteral("none: no weight stored"));
        TypeInto(list, QStringLiteral("CuSO4"));
        QCOMPARE(Child<QLabel>(page, "resultMessage")->text(),
                 QStringLiteral("not in the compound file: choose Weight from: Formula or type "
                                "the weight"));
    }

    // 10,000 digits pasted, or a name as long: the window keeps its size and its place, the
    // message is elided with the whole text in its tooltip, and a short value brings all
    // back as it was.
    void keepsItsSizeWhateverIsPasted() {
        TBenchPage* page = Open(TLabForm::Weigh);
        auto* amount = Child<QLineEdit>(page, "amount");
        TypeInto(amount, QStringLiteral("1"));
        // The page built, laid out and the window grown to it.
        QApplication::processEvents();
        QApplication::processEvents();
        const QRect before = window_->geometry();
        const QRect screen = window_->screen()->availableGeometry();
        const int fieldWidth = amount->width();
        QApplication::clipboard()->setText(QString(10000, QLatin1Char('7')));
        amount->setFocus();
        amount->selectAll();
        amount->paste();
        QApplication::processEvents();
        QCOMPARE(window_->geometry(), before);
        QCOMPARE(amount->width(), fieldWidth);
        QVERIFY(window_->minimumSizeHint().width() <= screen.width());
        QCOMPARE(MessageBeside(page, amount), QStringLiteral("too large"));

        // A name of 10,000 letters in a line that needs no weight: its status elides.
        const QString name(10000, QLatin1Char('n'));
        TypeInto(Child<QComboBox>(page, "compound"), name);
        TypeInto(amount, QStringLiteral("1"));
        TypeInto(Child<QComboBox>(page, "amountUnit"), QStringLiteral("g/l"));
        QVERIFY(page->Line().startsWith(name));
        QTest::keyClick(amount, Qt::Key_Return);
        QApplication::processEvents();
        auto* status = Child<TMessageLabel>(window_.get(), "historyStatus");
        QVERIFY(status->text().startsWith(QStringLiteral("Copied: ") + name));
        QCOMPARE(status->toolTip(), status->text());
        QCOMPARE(status->accessibleDescription(), status->text());
        const QStringList lines = status->ShownLines(status->contentsRect().width());
        QVERIFY(!lines.isEmpty() && lines.size() <= 2);
        QVERIFY2(lines.last().endsWith(QChar(0x2026)), qPrintable(lines.last()));
        for (const QString& line : lines) {
            QVERIFY(status->fontMetrics().horizontalAdvance(line) <=
                    status->contentsRect().width());
        }
        QCOMPARE(window_->geometry(), before);
        QVERIFY(window_->minimumSizeHint().width() <= screen.width());

        TypeInto(amount, QStringLiteral("2"));
        QApplication::processEvents();
        QCOMPARE(window_->geometry(), before);
    }

    // The first field has the focus at the start and whenever a page is chosen, so that
    // typing goes there.
    void focusIsInTheFirstFieldOfThePageShown() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* formula = Child<QLineEdit>(window_->Page(0), "formula");
        QCOMPARE(QApplication::focusWidget(), formula);
        // What is typed replaces the example the field starts with.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("KCl"));
        QCOMPARE(window_->Page(0)->Line(), QStringLiteral("KCl\t=\t74.548 g/mol"));
        QTest::keyClick(window_.get(), Qt::Key_W, Qt::AltModifier);
        QApplication::processEvents();
        auto* compound = Child<QComboBox>(window_->Page(1), "compound");
        QCOMPARE(QApplication::focusWidget(), compound);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sodium chloride"));
        QCOMPARE(compound->currentText(), QStringLiteral("Sodium chloride"));
        QTest::keyClick(window_.get(), Qt::Key_D, Qt::AltModifier);
        QApplication::processEvents();
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), formula);
    }

    // Enter copies the line and keeps it in the history; Copy all and Save as give every
    // line shown.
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
        const std::vector<THistoryEntry> entries = window_->History()->Entries();
        QCOMPARE(entries.size(), std::size_t(2));
        QCOMPARE(entries[0].page, QStringLiteral("Formula weight"));
        QCOMPARE(entries[0].inputs, QStringLiteral(R"({"formula":"KCl"})"));
        QCOMPARE(entries[0].value, 74.548);
        QCOMPARE(entries[0].unit, QStringLiteral("g/mol"));
        QCOMPARE(entries[1].page, QStringLiteral("Nucleic acids"));
        QCOMPARE(entries[1].line, QStringLiteral("dsDNA 1000 bp at 616 g/mol per bp: 1 µg\t=\t"
                                                 "1.62337662337662 pmoles"));
        QCOMPARE(entries[1].inputs,
                 QStringLiteral(R"({"amount":"1","from":"µg","length":"1000","to":"pmoles",)"
                                R"("type":"dsDNA"})"));

        // Newest first, as the table shows them.
        window_->History()->CopyAll();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("time\tpage\tinputs\tvalue\tunit\tline\n") +
                     StoredTime(entries[1].time) +
                     QStringLiteral("\tNucleic acids\t\"{\"\"amount\"\":\"\"1\"\",\"\"from\"\":"
                                    "\"\"µg\"\",\"\"length\"\":\"\"1000\"\",\"\"to\"\":\"\"pmoles"
                                    "\"\",\"\"type\"\":\"\"dsDNA\"\"}\"\t1.62337662337662\tpmoles\t"
                                    "\"dsDNA 1000 bp at 616 g/mol per bp: 1 µg\t=\t"
                                    "1.62337662337662 pmoles\"\n") +
                     StoredTime(entries[0].time) +
                     QStringLiteral("\tFormula weight\t\"{\"\"formula\"\":\"\"KCl\"\"}\"\t74.548\t"
                                    "g/mol\t\"KCl\t=\t74.548 g/mol\"\n"));

        const QString csv = folder_.filePath(QStringLiteral("history.csv"));
        window_->History()->SetFileQuestion([csv] { return csv; });
        window_->History()->SaveAs();
        QCOMPARE(FileBytes(csv), HistoryCsv(window_->History()->Shown()));
        QCOMPARE(Child<TMessageLabel>(window_.get(), "historyStatus")->text(),
                 QStringLiteral("Saved to %1.").arg(csv));
    }

    // A page of two calculations takes both lines: one copy, two lines in the history, each
    // with the fields its own calculation read and its own value and unit.
    void takesEachLineOfAPageWithItsOwnInputs() {
        TBenchPage* page = Open(TLabForm::Oligo);
        TypeInto(Child<QLineEdit>(page, "sequence"), QStringLiteral("ACGTACGTACGT"));
        TypeInto(Child<QLineEdit>(page, "na"), QStringLiteral("100"));
        QTest::keyClick(Child<QLineEdit>(page, "sequence"), Qt::Key_Return);
        const QString oligoLine = page->LineOf(0);
        const QString tmLine = page->LineOf(1);
        QVERIFY(oligoLine.startsWith(QLatin1String("ACGTACGTACGT (DNA, 5'-OH)")));
        QVERIFY2(tmLine.contains(QStringLiteral("100 mM Na⁺")), qPrintable(tmLine));
        QCOMPARE(QApplication::clipboard()->text(), oligoLine + QLatin1Char('\n') + tmLine);
        const std::vector<THistoryEntry> entries = window_->History()->Entries();
        QCOMPARE(entries.size(), std::size_t(2));
        QCOMPARE(entries[0].page, QStringLiteral("Oligo"));
        QCOMPARE(entries[0].line, oligoLine);
        QCOMPARE(entries[0].inputs, QStringLiteral(R"({"end":"oh","sequence":"ACGTACGTACGT"})"));
        QCOMPARE(entries[0].unit, QStringLiteral("g/mol"));
        QCOMPARE(entries[1].page, QStringLiteral("Oligo"));
        QCOMPARE(entries[1].line, tmLine);
        QCOMPARE(entries[1].inputs,
                 QStringLiteral(R"({"method":"nn","na":"100","sequence":"ACGTACGTACGT"})"));
        QCOMPARE(entries[1].unit, QStringLiteral("°C"));
        // The value is the line's own temperature, not the oligo's weight.
        QVERIFY2(tmLine.contains(QStringLiteral("Tm = %1 °C").arg(entries[1].value, 0, 'f', 1)),
                 qPrintable(QString::number(entries[1].value)));
        QCOMPARE(entries[0].value, 3645.427); // the weight, as the line gives it first
    }

    // A series shows its tubes in a table, and Enter takes every tube's line and the totals,
    // in the order the tool writes them.
    void showsASeriesTubeByTubeAndKeepsEveryLine() {
        TBenchPage* page = Open(TLabForm::Serial);
        auto* table = Child<QTableWidget>(page, "tubes");
        QCOMPARE(table->rowCount(), 4); // the page's first texts: 10 mM, 1:10, four tubes of 1 ml
        const QStringList first = {QStringLiteral("1"), QStringLiteral("100 µl stock"),
                                   QStringLiteral("900 µl"), QStringLiteral("1 mM"),
                                   QStringLiteral("900 µl")};
        const QStringList last = {QStringLiteral("4"), QStringLiteral("100 µl of tube 3"),
                                  QStringLiteral("900 µl"), QStringLiteral("1 µM"),
                                  QStringLiteral("1 ml")};
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(table->item(0, column)->text(), first[column]);
            QCOMPARE(table->item(3, column)->text(), last[column]);
        }
        QVERIFY(!table->tabKeyNavigation());
        TypeInto(Child<QLineEdit>(page, "steps"), QStringLiteral("2"));
        TypeInto(Child<QLineEdit>(page, "factor"), QStringLiteral("1+1"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("2.5 mM"));
        QTest::keyClick(Child<QLineEdit>(page, "factor"), Qt::Key_Return);
        const QStringList lines = {
            QStringLiteral("tube 1: 500 µl stock + 500 µl diluent\t=\t5 mM, keeps 500 µl"),
            QStringLiteral("tube 2: 500 µl of tube 1 + 500 µl diluent\t=\t2.5 mM, keeps 1 ml"),
            QStringLiteral("10 mM, 2 tubes of 1 ml, each 1 part of the one before in 2 parts "
                           "total (1+1)\t=\t500 µl stock + 1 ml diluent in all")};
        QCOMPARE(QApplication::clipboard()->text(), lines.join(QLatin1Char('\n')));
        const std::vector<THistoryEntry> entries = window_->History()->Entries();
        QCOMPARE(entries.size(), std::size_t(3));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].page, QStringLiteral("Serial dilution"));
            QCOMPARE(entries[i].line, lines[qsizetype(i)]);
        }
        QCOMPARE(entries[2].value, 500.0);
        QCOMPARE(entries[2].unit, QStringLiteral("µl"));
        // Nothing to show where there is no series.
        TypeInto(Child<QLineEdit>(page, "factor"), QStringLiteral("1"));
        QCOMPARE(table->rowCount(), 0);
    }

    // Ctrl+C in the table of tubes copies what is selected, row by row with TABs between the
    // cells, as a spreadsheet pastes it, not only the cell under the cursor.
    void copiesTheSelectedTubesAsRows() {
        TBenchPage* page = Open(TLabForm::Serial);
        auto* table = Child<QTableWidget>(page, "tubes");
        QCOMPARE(table->rowCount(), 4); // 10 mM, 1:10, four tubes of 1 ml
        QApplication::clipboard()->setText(QStringLiteral("stale"));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QStringList all = {QStringLiteral("Tube\tTransfer\tDiluent\tConcentration\tKeeps"),
                                 QStringLiteral("1\t100 µl stock\t900 µl\t1 mM\t900 µl"),
                                 QStringLiteral("2\t100 µl of tube 1\t900 µl\t100 µM\t900 µl"),
                                 QStringLiteral("3\t100 µl of tube 2\t900 µl\t10 µM\t900 µl"),
                                 QStringLiteral("4\t100 µl of tube 3\t900 µl\t1 µM\t1 ml")};
        QCOMPARE(QApplication::clipboard()->text(), all.join(QLatin1Char('\n')));
        // Two cells of one tube: those two, under their headings.
        table->clearSelection();
        table->setCurrentCell(1, 1, QItemSelectionModel::Select);
        table->setCurrentCell(1, 3, QItemSelectionModel::Select);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Transfer\tConcentration\n100 µl of tube 1\t100 µM"));
    }

    // A dilution typed in place of the concentrations takes their place: they are disabled
    // and left out, and come back when it is emptied.
    void aDilutionTakesThePlaceOfTheConcentrations() {
        TBenchPage* page = Open(TLabForm::Dilute);
        TypeInto(Child<QComboBox>(page, "compound"), QStringLiteral("PBS"));
        auto* dilution = Child<QLineEdit>(page, "dilution");
        TypeInto(dilution, QStringLiteral("1+9"));
        for (const char* name : {"stock", "target"}) {
            QVERIFY(!Child<QLineEdit>(page, name)->isEnabled());
        }
        for (const char* name : {"stockUnit", "targetUnit"}) {
            QVERIFY(!Child<QComboBox>(page, name)->isEnabled());
        }
        QCOMPARE(page->Line(), QStringLiteral("PBS: 1 part stock in 10 parts total (1+9), 1 l\t=\t"
                                              "100 ml stock + 900 ml diluent"));
        TypeInto(dilution, QString());
        QVERIFY(Child<QLineEdit>(page, "stock")->isEnabled());
        TypeInto(Child<QComboBox>(page, "stockUnit"), QStringLiteral("X"));
        TypeInto(Child<QLineEdit>(page, "stock"), QStringLiteral("10"));
        TypeInto(Child<QComboBox>(page, "targetUnit"), QStringLiteral("X"));
        TypeInto(Child<QLineEdit>(page, "target"), QStringLiteral("1"));
        QCOMPARE(page->Line(),
                 QStringLiteral("PBS: 10 X to 1 X, 1 l\t=\t100 ml stock + 900 ml diluent"));
        // X is in the window's list of the stock's units, and so is % w/w.
        QVERIFY(Child<QComboBox>(page, "stockUnit")->findText(QStringLiteral("X")) >= 0);
        QVERIFY(Child<QComboBox>(page, "stockUnit")->findText(QStringLiteral("% w/w")) >= 0);
        QCOMPARE(Child<QComboBox>(page, "densityUnit")->itemText(0), QStringLiteral("g/ml"));
    }

    // Every line taken is in the history file at once; the next start shows them, newest
    // first, in local time, with a search and a span of days.
    void keepsTheHistoryFromOneStartToTheNext() {
        // Lines of earlier days, written as the window writes them.
        const QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(12, 0));
        {
            THistoryStore earlier(historyPath_, {});
            for (const int daysAgo : {40, 5, 1}) {
                THistoryEntry entry;
                entry.time = now.addDays(-daysAgo).toUTC();
                entry.page = QStringLiteral("Formula weight");
                entry.inputs = QStringLiteral(R"({"formula":"H2O"})");
                entry.value = 18.015;
                entry.unit = QStringLiteral("g/mol");
                entry.line = QStringLiteral("H2O\t=\t18.015 g/mol (%1 days ago)").arg(daysAgo);
                QVERIFY2(earlier.Record(entry), qPrintable(earlier.Problem()));
            }
        }
        Start();
        window_->History()->SetClock([now] { return now.toUTC(); });
        TBenchPage* page = Open(TLabForm::FormulaWeight);
        TypeInto(Child<QLineEdit>(page, "formula"), QStringLiteral("KCl"));
        QTest::keyClick(Child<QLineEdit>(page, "formula"), Qt::Key_Return);
        window_.reset();
        history_.reset();

        Start();
        THistoryPane* pane = window_->History();
        pane->SetClock([now] { return now.toUTC(); });
        QCOMPARE(pane->Entries().size(), std::size_t(4));
        auto* table = Child<QTableView>(window_.get(), "history");
        QCOMPARE(table->model()->rowCount(), 4);
        QCOMPARE(table->model()->index(0, 2).data().toString(),
                 QStringLiteral("KCl = 74.548 g/mol"));
        QCOMPARE(table->model()->index(0, 0).data().toString(), ShownTime(now));
        QCOMPARE(table->model()->index(3, 2).data().toString(),
                 QStringLiteral("H2O = 18.015 g/mol (40 days ago)"));
        QCOMPARE(Child<TMessageLabel>(window_.get(), "historyFile")->text(),
                 QStringLiteral("History file: %1 (4 lines)").arg(historyPath_));

        const std::vector<std::pair<THistoryPane::TSpan, int>> spans = {
            {THistoryPane::Today, 1},
            {THistoryPane::Yesterday, 1},
            {THistoryPane::LastSevenDays, 3},
            {THistoryPane::LastThirtyDays, 3},
            {THistoryPane::AllDates, 4}};
        for (const auto& [span, count] : spans) {
            pane->SetSpan(span);
            QCOMPARE(table->model()->rowCount(), count);
        }
        pane->SetSearch(QStringLiteral("h2o = 18"));
        QCOMPARE(table->model()->rowCount(), 3);
        pane->SetSearch(QStringLiteral("kcl"));
        QCOMPARE(pane->Shown().size(), std::size_t(1));
        pane->CopyAll();
        QCOMPARE(QApplication::clipboard()->text().count(QLatin1Char('\n')), 2);
    }

    // The time is stored in UTC and shown in the user's local time.
    void showsTheTimeInLocalTime() {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Asia/Kolkata");
        ::tzset();
        const QDateTime taken = QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9), Qt::UTC);
        QCOMPARE(StoredTime(taken), QStringLiteral("2026-12-16T14:05:09Z"));
        QCOMPARE(ShownTime(taken), QStringLiteral("2026-12-16 19:35:09"));
        QCOMPARE(ReadStoredTime(StoredTime(taken)), taken);

        // The days of the span and the times a search finds are local too: 18:30 UTC is
        // midnight in India, the start of the next day there.
        {
            THistoryStore earlier(historyPath_, {});
            for (const auto& [time, formula] :
                 {std::pair{QTime(18, 29, 59), "H2O"}, std::pair{QTime(18, 30), "CO2"}}) {
                THistoryEntry entry;
                entry.time = QDateTime(QDate(2026, 12, 15), time, Qt::UTC);
                entry.page = QStringLiteral("Formula weight");
                entry.inputs = QStringLiteral(R"({"formula":"%1"})").arg(formula);
                entry.unit = QStringLiteral("g/mol");
                entry.line = QStringLiteral("%1\t=\t1 g/mol").arg(formula);
                QVERIFY2(earlier.Record(entry), qPrintable(earlier.Problem()));
            }
        }
        Start();
        THistoryPane* pane = window_->History();
        const QDateTime now(QDate(2026, 12, 16), QTime(6, 0), Qt::UTC); // 11:30 there
        pane->SetClock([now] { return now; });
        auto formulas = [pane] {
            QStringList shown;
            for (const THistoryEntry& entry : pane->Shown()) {
                shown << entry.line.section(QLatin1Char('\t'), 0, 0);
            }
            return shown;
        };
        pane->SetSpan(THistoryPane::Today);
        QCOMPARE(formulas(), QStringList{QStringLiteral("CO2")});
        pane->SetSpan(THistoryPane::Yesterday);
        QCOMPARE(formulas(), QStringList{QStringLiteral("H2O")});
        pane->SetSpan(THistoryPane::AllDates);
        pane->SetSearch(QStringLiteral("2026-12-16 00:00"));
        QCOMPARE(formulas(), QStringList{QStringLiteral("CO2")});
        pane->SetSearch(QStringLiteral("12-15 23:59:59"));
        QCOMPARE(formulas(), QStringList{QStringLiteral("H2O")});
        // A line taken while a search is set is searched as the others are.
        pane->SetSearch(QStringLiteral("= 74.548 G"));
        QCOMPARE(formulas(), QStringList{});
        TBenchPage* page = Open(TLabForm::FormulaWeight);
        TypeInto(Child<QLineEdit>(page, "formula"), QStringLiteral("KCl"));
        QTest::keyClick(Child<QLineEdit>(page, "formula"), Qt::Key_Return);
        QCOMPARE(formulas(), QStringList{QStringLiteral("KCl")});
        window_.reset();
        history_.reset();
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        ::tzset();
    }

    // Only the stored form is a time: any other text in the file is none, never a guess.
    void readsOnlyTheStoredFormOfATime() {
        QCOMPARE(ReadStoredTime(QStringLiteral("2026-02-28T23:59:59Z")),
                 QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59), Qt::UTC));
        for (const char* text :
             {"2026-02-29T00:00:00Z", "2026-12-16T24:00:00Z", "2026-12-16T14:05:09",
              "2026-12-16 14:05:09Z", "+026-12-16T14:05:09Z", "2026-12-16T14:05:9Z ",
              "2026-1a-16T14:05:09Z", "", "2026-12-16T14:05:09+01:00"}) {
            QVERIFY2(!ReadStoredTime(QString::fromLatin1(text)).isValid(), text);
        }
    }

    // "Clear history…" asks first; No keeps every line, Yes removes them from the file.
    void clearsTheHistoryOnlyWhenTheUserSaysSo() {
        TBenchPage* page = Open(TLabForm::FormulaWeight);
        QTest::keyClick(Child<QLineEdit>(page, "formula"), Qt::Key_Return);
        QTest::keyClick(Child<QLineEdit>(page, "formula"), Qt::Key_Return);
        QString asked;
        bool answer = false;
        window_->History()->SetClearQuestion([&](const QString& question) {
            asked = question;
            return answer;
        });
        window_->History()->ClearHistory();
        QCOMPARE(asked, QStringLiteral("Remove all 2 lines of the history from %1? This cannot be "
                                       "undone.")
                            .arg(historyPath_));
        QCOMPARE(window_->History()->Entries().size(), std::size_t(2));
        QCOMPARE(THistoryStore(historyPath_, {}).Loaded().size(), std::size_t(2));
        answer = true;
        window_->History()->ClearHistory();
        QCOMPARE(window_->History()->Entries().size(), std::size_t(0));
        QCOMPARE(THistoryStore(historyPath_, {}).Loaded().size(), std::size_t(0));
        QCOMPARE(Child<TMessageLabel>(window_.get(), "historyStatus")->text(),
                 QStringLiteral("The history is cleared."));
    }

    // A history file that cannot be read: the window says so and works on, keeping this
    // session's lines; the file is left byte for byte as it was.
    void worksOnWithoutAHistoryFile() {
        window_.reset();
        history_.reset();
        QByteArray garbage(8192, 'x');
        garbage.prepend("not a database at all\n");
        {
            QFile file(historyPath_);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(garbage);
        }
        Start();
        QVERIFY(!history_->IsOpen());
        QCOMPARE(Child<TMessageLabel>(window_.get(), "historyFile")->text(),
                 QStringLiteral("The history is not kept: %1 cannot be read (file is not a "
                                "database). The file is left as it is.")
                     .arg(historyPath_));
        TBenchPage* page = Open(TLabForm::FormulaWeight);
        QTest::keyClick(Child<QLineEdit>(page, "formula"), Qt::Key_Return);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("NaCl\t=\t58.44 g/mol"));
        QCOMPARE(window_->History()->Entries().size(), std::size_t(1));
        QCOMPARE(Child<TMessageLabel>(window_.get(), "historyStatus")->text(),
                 QStringLiteral("Copied: NaCl = 58.44 g/mol. Not kept in a history file."));
        window_->History()->SetClearQuestion([](const QString&) { return true; });
        window_->History()->ClearHistory();
        window_.reset();
        history_.reset();
        QCOMPARE(FileBytes(historyPath_), garbage);
    }

    // A line the open file refuses (another program holds its lock past the timeout) stays
    // in the table, and the file's count says how many of the lines shown it does not hold.
    void saysWhichLinesTheFileDidNotKeep() {
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
            other.setDatabaseName(historyPath_);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            TBenchPage* page = Open(TLabForm::FormulaWeight);
            QTest::keyClick(Child<QLineEdit>(page, "formula"), Qt::Key_Return);
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
        QCOMPARE(Child<TMessageLabel>(window_.get(), "historyStatus")->text(),
                 QStringLiteral("Copied: NaCl = 58.44 g/mol. Not kept in the history file %1 "
                                "(database is locked).")
                     .arg(historyPath_));
        QCOMPARE(Child<TMessageLabel>(window_.get(), "historyFile")->text(),
                 QStringLiteral("History file: %1 (0 lines; 1 line of this session not kept in "
                                "it)")
                     .arg(historyPath_));
        TBenchPage* page = Open(TLabForm::FormulaWeight);
        TypeInto(Child<QLineEdit>(page, "formula"), QStringLiteral("KCl"));
        QTest::keyClick(Child<QLineEdit>(page, "formula"), Qt::Key_Return);
        QCOMPARE(window_->History()->Entries().size(), std::size_t(2));
        QCOMPARE(Child<TMessageLabel>(window_.get(), "historyFile")->text(),
                 QStringLiteral("History file: %1 (1 line; 1 line of this session not kept in "
                                "it)")
                     .arg(historyPath_));
        window_->History()->SetClearQuestion([](const QString&) { return true; });
        window_->History()->ClearHistory();
        QCOMPARE(Child<TMessageLabel>(window_.get(), "historyFile")->text(),
                 QStringLiteral("History file: %1 (0 lines)").arg(historyPath_));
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

    // Enter in an open list chooses its entry and does nothing more; in a closed one it
    // takes the line, as anywhere on the page.
    void enterInAnOpenListOnlyChooses() {
        TBenchPage* page = Open(TLabForm::Weigh);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        for (const char* name : {"weightSource", "amountUnit"}) {
            auto* list = Child<QComboBox>(page, name);
            const int before = list->currentIndex();
            list->setFocus();
            list->showPopup();
            QTRY_VERIFY(list->view()->isVisible());
            QTest::keyClick(list->view(), Qt::Key_Down);
            QTest::keyClick(list->view(), Qt::Key_Return);
            QTRY_VERIFY(!list->view()->isVisible());
            QCOMPARE(list->currentIndex(), before + 1);
            QCOMPARE(window_->History()->Entries().size(), std::size_t(0));
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
            list->setCurrentIndex(before);
        }
        QTest::keyClick(Child<QComboBox>(page, "amountUnit")->lineEdit(), Qt::Key_Return);
        QCOMPARE(window_->History()->Entries().size(), std::size_t(1));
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
            TBenchPage* calculation = window_->Page(i);
            QWidget* page = calculation ? static_cast<QWidget*>(calculation)
                                        : static_cast<QWidget*>(window_->Recipes());
            const QString title = window_->Pages()->tabText(i);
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
                             qPrintable(title + QStringLiteral(": '") + owners[*key] +
                                        QStringLiteral("' and '") + text +
                                        QStringLiteral("' share Alt+") + *key));
                    owners.insert(*key, text);
                }
            }
            QVERIFY(owners.size() >= 3);
        }
    }

    // Every field a user reaches with Tab is named for a screen reader, the text inside an
    // editable list too, and the divider between pages and history.
    void namesEveryField() {
        for (int i = 0; i < window_->Pages()->count(); ++i) {
            window_->Pages()->setCurrentIndex(i);
            for (QWidget* widget : window_->findChildren<QWidget*>()) {
                const bool inList = qobject_cast<QComboBox*>(widget->parentWidget()) &&
                                    qobject_cast<QLineEdit*>(widget);
                if (!widget->isVisibleTo(window_.get()) ||
                    (!(widget->focusPolicy() & Qt::TabFocus) && !inList &&
                     !qobject_cast<QSplitterHandle*>(widget)) ||
                    (widget->focusProxy() && !inList) || qobject_cast<QTabWidget*>(widget)) {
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

    // A screen reader hears a new result once typing pauses (once, not at every key), each
    // error and each status message, from a status object of the notification role.
    void announcesWhatChanged() {
        TBenchPage* page = Open(TLabForm::FormulaWeight);
        auto* formula = Child<QLineEdit>(page, "formula");
        QAccessibleInterface* announcer =
            QAccessible::queryAccessibleInterface(window_->Announcer());
        QCOMPARE(announcer->role(), QAccessible::Notification);
        TAnnouncements heard(window_->Announcer());
        TypeInto(formula, QStringLiteral("KCl"));
        QTRY_COMPARE(heard.said, QStringList{QStringLiteral("Result: KCl = 74.548 g/mol")});
        QCOMPARE(announcer->text(QAccessible::Name), QStringLiteral("Result: KCl = 74.548 g/mol"));
        QTest::keyClick(formula, Qt::Key_Return);
        QCOMPARE(heard.said.last(), QStringLiteral("Copied: KCl = 74.548 g/mol"));
        TypeInto(formula, QStringLiteral("KXx"));
        QTRY_COMPARE(heard.said.last(),
                     QStringLiteral("Formula: unknown element symbol 'Xx' at position 2"));
        window_->History()->CopyAll();
        QCOMPARE(heard.said.last(), QStringLiteral("1 line copied."));
        window_->History()->CopyAll();
        QCOMPARE(heard.said.size(), 5); // the same status again is heard again
        // The same answer again after typing is no news.
        TypeInto(formula, QStringLiteral("KXx"));
        QTest::qWait(800);
        QCOMPARE(heard.said.size(), 5);
    }

    // The formula's weight goes into the file at once, beside what another program saved
    // meanwhile, and that program's later save keeps it; the count beside the file's name
    // follows.
    void addsTheFormulaAsACompound() {
        TCompoundFileSession mainWindow(TCompoundFilePlace{path_, {}, {}});
        mainWindow.Open();

        TBenchPage* page = Open(TLabForm::FormulaWeight);
        TypeInto(Child<QLineEdit>(page, "formula"), QStringLiteral("KCl"));
        auto* add = Child<QPushButton>(page, "addCompound");
        QVERIFY(!add->isEnabled());
        TypeInto(Child<QLineEdit>(page, "newCompoundName"), QStringLiteral("Potassium chloride"));
        QVERIFY(add->isEnabled());
        auto* file = Child<TMessageLabel>(window_.get(), "compoundFile");
        const int count = compounds_->Table().Count();
        QCOMPARE(file->text(),
                 QStringLiteral("Compound file: %1 (%2 compounds)").arg(path_).arg(count));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(
            Child<QLabel>(page, "addStatus")->text(),
            QStringLiteral("'Potassium chloride' added to the compound file with 74.548 g/mol."));
        QCOMPARE(file->text(),
                 QStringLiteral("Compound file: %1 (%2 compounds)").arg(path_).arg(count + 1));
        QVERIFY2(FileBytes(path_).contains("Potassium chloride\t74.548"),
                 FileBytes(path_).constData());
        // At once in the compound lists of the other pages.
        TBenchPage* weigh = Open(TLabForm::Weigh);
        TypeInto(Child<QComboBox>(weigh, "compound"), QStringLiteral("Potassium chloride"));
        QCOMPARE(Child<QLabel>(weigh, "weightUsed")->text(),
                 QStringLiteral("74.548 g/mol, compound file"));
        // A name already there is not added twice.
        page = Open(TLabForm::FormulaWeight);
        const QByteArray before = FileBytes(path_);
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(Child<QLabel>(page, "addStatus")->text(),
                 QStringLiteral("'Potassium chloride' is already in the compound file."));
        QCOMPARE(FileBytes(path_), before);

        // The other program, loaded before the addition, adds its own and saves.
        mainWindow.Table().Insert({QStringLiteral("Glycine"), 75.07});
        mainWindow.Save();
        TCompoundFileSession reread(TCompoundFilePlace{path_, {}, {}});
        reread.Open();
        QVERIFY(reread.Table().FindExact(QStringLiteral("Potassium chloride")));
        QVERIFY(reread.Table().FindExact(QStringLiteral("Glycine")));
        QVERIFY(reread.Table().FindExact(QStringLiteral("Heavy")));
    }

    // A computer that shares the folder is saving: after the wait, the line beside Add names
    // who holds the file, nothing was added, and the file is as it was.
    void namesWhoHoldsTheFileBesideAdd() {
        {
            QFile lock(path_ + ".lock");
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write("4242\nbrelvix\nbench-7.lab.example\nkim\n" +
                       QByteArray::number(
                           QDateTime(QDate(2026, 12, 31), QTime(8, 5, 0)).toSecsSinceEpoch()) +
                       "\n0123456789abcdef0123456789abcdef\n");
        }
        const QByteArray before = FileBytes(path_);
        TBenchPage* page = Open(TLabForm::FormulaWeight);
        TypeInto(Child<QLineEdit>(page, "formula"), QStringLiteral("NaBr"));
        TypeInto(Child<QLineEdit>(page, "newCompoundName"), QStringLiteral("Sodium bromide"));
        QTest::mouseClick(Child<QPushButton>(page, "addCompound"), Qt::LeftButton);
        QCOMPARE(Child<QLabel>(page, "addStatus")->text(),
                 QStringLiteral("compounds.txt is being saved by kim on bench-7.lab.example "
                                "since 2026-12-31 08:05:00"));
        QCOMPARE(FileBytes(path_), before);
        QFile::remove(path_ + ".lock");
    }
};

// A message never sets the size of what holds it: wrapped where a word allows and
// anywhere in a word too long, at most its lines, the rest elided.
class MessageLabelTest : public QObject {
    Q_OBJECT

private slots:
    void wrapsAndElidesWithinItsWidth() {
        TMessageLabel label(3);
        const int width = label.fontMetrics().averageCharWidth() * 30;
        label.SetMessage(QStringLiteral("short"));
        QCOMPARE(label.ShownLines(width), QStringList{QStringLiteral("short")});
        label.SetMessage(QStringLiteral("'") + QString(10000, QLatin1Char('9')) +
                         QStringLiteral("' is not a number"));
        const QStringList lines = label.ShownLines(width);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        for (const QString& line : lines) {
            QVERIFY(label.fontMetrics().horizontalAdvance(line) <= width);
        }
        QCOMPARE(label.heightForWidth(width), 3 * label.fontMetrics().lineSpacing());
        QVERIFY(label.sizeHint().width() <= label.fontMetrics().averageCharWidth() * 24);
        QCOMPARE(label.toolTip(), label.text());
        label.SetMessage(QStringLiteral("one\ntwo"));
        QCOMPARE(label.ShownLines(width),
                 (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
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
        MessageLabelTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        SingleInstanceTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

#include "BenchWindowTest.moc"
