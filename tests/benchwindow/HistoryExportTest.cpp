// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The history's exports as a spreadsheet opens them: one cell per column, the value a
// number, and no text a spreadsheet takes for a formula, whatever a compound is named.
#include "benchwindow/BenchHistory.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace brelvix;

namespace {

// Names that a spreadsheet evaluating formulas on import would run.
const QStringList& HostileNames() {
    static const QStringList names = {
        QStringLiteral("=HYPERLINK(\"http://evil.example\",\"click\")"),
        QStringLiteral("+1+1"),
        QStringLiteral("-2+3"),
        QStringLiteral("@SUM(1,1)"),
        QStringLiteral("\t=1+1"),
        QStringLiteral("\r=1+1")};
    return names;
}

THistoryEntry WeighEntry(const QString& name, double value) {
    THistoryEntry entry;
    entry.time = QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9), Qt::UTC);
    entry.page = QStringLiteral("Weigh");
    entry.inputs = QStringLiteral(R"({"amount":"1","name":"%1"})").arg(name);
    entry.value = value;
    entry.unit = QStringLiteral("g");
    entry.line = name + QStringLiteral(": 1 g/l in 1 l\t=\t1 g");
    return entry;
}

// The cells of the first table of a flat OpenDocument spreadsheet: per row, per cell, its
// text, its value type, its value and whether it holds a formula.
struct TCell {
    QString text;
    QString type;
    QString value;
    bool formula = false;
};
std::vector<std::vector<TCell>> ReadFlatSpreadsheet(const QByteArray& xml) {
    std::vector<std::vector<TCell>> rows;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            continue;
        }
        if (reader.qualifiedName() == QLatin1String("table:table-row")) {
            rows.emplace_back();
        } else if (reader.qualifiedName() == QLatin1String("table:table-cell") && !rows.empty()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const int repeated =
                attributes.value(QLatin1String("table:number-columns-repeated")).toInt();
            TCell cell;
            cell.type = attributes.value(QLatin1String("office:value-type")).toString();
            cell.value = attributes.value(QLatin1String("office:value")).toString();
            cell.formula = attributes.hasAttribute(QLatin1String("table:formula"));
            cell.text = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            for (int i = 0; i < qMax(repeated, 1) && i < 16; ++i) {
                rows.back().push_back(cell);
            }
        }
    }
    return rows;
}

} // namespace

class HistoryExportTest : public QObject {
    Q_OBJECT

private slots:
    // The OWASP rule: a text cell that begins with =, +, -, @, a tab or a carriage return
    // gets a leading apostrophe; other texts stay as they are.
    void marksTextThatCouldBeAFormula_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        const QStringList hostile = HostileNames();
        for (const QString& name : hostile) {
            QTest::newRow(qPrintable(name.simplified())) << name << QLatin1Char('\'') + name;
        }
        QTest::newRow("plain") << "Sodium chloride"
                               << "Sodium chloride";
        QTest::newRow("inner =") << "NaCl: 1 g/l\t=\t1 g"
                                 << "NaCl: 1 g/l\t=\t1 g";
        QTest::newRow("blank first") << " =1"
                                     << " =1";
        QTest::newRow("empty") << ""
                               << "";
    }
    void marksTextThatCouldBeAFormula() {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(SafeCell(text), cell);
    }

    // CSV: the six columns, every cell quoted, quotes doubled; the value a plain number with a
    // point, never marked, even when negative.
    void writesSixColumnsOfCsv() {
        const std::vector<THistoryEntry> entries = {
            WeighEntry(QStringLiteral("=1+1"), -2.5),
            WeighEntry(QStringLiteral("a \"b\", c"), 5.88235294117647e-6)};
        QCOMPARE(HistoryCsv(entries),
                 QByteArray(
                     "\"time\",\"page\",\"inputs\",\"value\",\"unit\",\"line\"\r\n"
                     "\"2026-12-16T14:05:09Z\",\"Weigh\",\"{\"\"amount\"\":\"\"1\"\",\"\"name\"\":"
                     "\"\"=1+1\"\"}\",\"-2.5\",\"g\",\"'=1+1: 1 g/l in 1 l\t=\t1 g\"\r\n"
                     "\"2026-12-16T14:05:09Z\",\"Weigh\",\"{\"\"amount\"\":\"\"1\"\",\"\"name\"\":"
                     "\"\"a \"\"b\"\", c\"\"}\",\"5.88235294117647E-6\",\"g\",\"a \"\"b\"\", c: 1 "
                     "g/l in 1 l\t=\t1 g\"\r\n"));
        QCOMPARE(HistoryCsv({}),
                 QByteArray("\"time\",\"page\",\"inputs\",\"value\",\"unit\",\"line\"\r\n"));
    }

    // Copy all: tab-separated, a cell with a tab, a line break or a quote quoted, so that
    // the line's "\t=\t" stays in its cell.
    void copiesRowsThatNeverSplit() {
        THistoryEntry entry = WeighEntry(QStringLiteral("two\nlines"), 1);
        entry.inputs = QStringLiteral("{}");
        QCOMPARE(HistoryTabText({entry}),
                 QStringLiteral("time\tpage\tinputs\tvalue\tunit\tline\n"
                                "2026-12-16T14:05:09Z\tWeigh\t{}\t1\tg\t\"two\nlines: 1 g/l in 1 "
                                "l\t=\t1 g\"\n"));
        entry = WeighEntry(QStringLiteral("@SUM(1,1)"), 1);
        entry.inputs = QStringLiteral("{}");
        QCOMPARE(HistoryTabText({entry}).split(QLatin1Char('\n'))[1],
                 QStringLiteral("2026-12-16T14:05:09Z\tWeigh\t{}\t1\tg\t\"'@SUM(1,1): 1 g/l in 1 "
                                "l\t=\t1 g\""));
    }

    // The CSV opened by a spreadsheet that evaluates formulas on import, in an English
    // locale: every hostile name stays text, and the value column holds numbers.
    void opensInASpreadsheetAsTextAndNumbers() {
        const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
        if (office.isEmpty()) {
            QSKIP("libreoffice is not installed (Debian's libreoffice-calc-nogui): the "
                  "spreadsheet import is not tried");
        }
        QTemporaryDir folder;
        std::vector<THistoryEntry> entries;
        double value = 0.5;
        for (const QString& name : HostileNames()) {
            entries.push_back(WeighEntry(name, value));
            value *= 3;
        }
        entries.push_back(WeighEntry(QStringLiteral("Tris"), 3.03446893787575));
        const QString csv = folder.filePath(QStringLiteral("history.csv"));
        {
            QFile file(csv);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(HistoryCsv(entries));
        }
        QProcess convert;
        // Comma, quote, UTF-8, from line 1, English (1033), quoted fields not forced to
        // text, formulas evaluated: the most trusting import there is.
        convert.start(office, {QStringLiteral("-env:UserInstallation=file://") +
                                   folder.filePath(QStringLiteral("profile")),
                               QStringLiteral("--headless"),
                               QStringLiteral("--infilter=CSV:44,34,76,1,,1033,false,true,false,"
                                              "false,false,,true"),
                               QStringLiteral("--convert-to"), QStringLiteral("fods"),
                               QStringLiteral("--outdir"), folder.path(), csv});
        QVERIFY(convert.waitForFinished(120000));
        QFile flat(folder.filePath(QStringLiteral("history.fods")));
        QVERIFY2(flat.open(QIODevice::ReadOnly), convert.readAllStandardError().constData());
        const std::vector<std::vector<TCell>> rows = ReadFlatSpreadsheet(flat.readAll());
        QVERIFY(rows.size() >= entries.size() + 1);
        for (std::size_t r = 0; r <= entries.size(); ++r) {
            QVERIFY(rows[r].size() >= 6);
            for (const TCell& cell : rows[r]) {
                QVERIFY2(!cell.formula, qPrintable(cell.text));
            }
            if (r == 0) {
                continue;
            }
            const THistoryEntry& entry = entries[r - 1];
            QCOMPARE(rows[r][3].type, QStringLiteral("float"));
            QCOMPARE(rows[r][3].value.toDouble(), entry.value);
            QCOMPARE(rows[r][4].text, QStringLiteral("g"));
            QVERIFY2(rows[r][5].text.contains(QStringLiteral(": 1 g/l in 1 l")),
                     qPrintable(rows[r][5].text));
            QVERIFY2(rows[r][5].text.contains(entry.line.section(QLatin1Char(':'), 0, 0).trimmed()),
                     qPrintable(rows[r][5].text));
        }
    }
};

QTEST_GUILESS_MAIN(HistoryExportTest)
#include "HistoryExportTest.moc"
