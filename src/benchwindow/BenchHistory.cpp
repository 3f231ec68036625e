// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchHistory.h"

#include "conversion/NumberText.h"
#include "qttext/QtText.h"

#include <QStringList>
#include <csv.h>

namespace brelvix {

namespace {

// The Z is written as it stands and converts nothing, so a time must be in UTC before it is
// formatted.
const QString kStoredFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ssZ");

// One field, quoted by libcsv (quotes doubled, commas, tabs and line breaks kept inside).
void AppendCsvField(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // At most every byte doubled, and the two quotes around.
    const std::size_t room = static_cast<std::size_t>(utf8.size()) * 2 + 2;
    const qsizetype start = out.size();
    out.resize(start + static_cast<qsizetype>(room));
    // The text is written straight into the grown array, and the resize after it cuts off the
    // unused room: a"b is 3 bytes, gets 8, and uses 6 as "a""b".
    const std::size_t written = csv_write(out.data() + start, room, utf8.constData(),
                                          static_cast<std::size_t>(utf8.size()));
    out.resize(start + static_cast<qsizetype>(written));
}

// The cells of an entry in the columns' order, safe to open.
QStringList Cells(const THistoryEntry& entry) {
    // The order must match HistoryColumns(). The value skips SafeCell, which would turn a negative
    // number into text by its leading quote mark.
    return {SafeCell(StoredTime(entry.time)), SafeCell(entry.page), SafeCell(entry.inputs),
            ValueCell(entry.value),           SafeCell(entry.unit), SafeCell(entry.line)};
}

// Only a cell that needs quotes gets them, unlike in the CSV, where each is quoted. The inner
// quotes are doubled before the outer pair goes on, or that pair would be doubled as well.
QString TabCell(const QString& cell) {
    if (!cell.contains(QLatin1Char('\t')) && !cell.contains(QLatin1Char('\n')) &&
        !cell.contains(QLatin1Char('\r')) && !cell.contains(QLatin1Char('"'))) {
        return cell;
    }
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString TabRow(const QStringList& cells) {
    QStringList row;
    for (const QString& cell : cells) {
        row << TabCell(cell);
    }
    return row.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

void AppendCsvRow(QByteArray& out, const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendCsvField(out, cells[i]);
    }
    out += "\r\n";
}

} // namespace

QString StoredTime(const QDateTime& time) {
    // At UTC+1, 15:05:09 is stored as 14:05:09Z.
    return time.toUTC().toString(kStoredFormat);
}

QDateTime ReadStoredTime(const QString& text) {
    // The form the file holds, read by hand: Qt's parser of a format takes some microseconds
    // a time, which a history of years pays at every start.
    const QStringView view(text);
    // The length is tested first, so the fixed positions below it exist.
    if (view.size() == 20 && view[4] == u'-' && view[7] == u'-' && view[10] == u'T' &&
        view[13] == u':' && view[16] == u':' && view[19] == u'Z') {
        bool fine = true;
        auto number = [&](qsizetype from, qsizetype length) {
            int value = 0;
            for (const QChar digit : view.mid(from, length)) {
                // A character that is no digit only clears the flag; the number it spoils is
                // dropped with the rest when the flag is tested.
                fine = fine && digit >= u'0' && digit <= u'9';
                value = value * 10 + (digit.unicode() - u'0');
            }
            return value;
        };
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        const QTime clock(number(11, 2), number(14, 2), number(17, 2));
        // The digits can be fine and the date still not exist, as in 2026-02-30; such a text goes
        // on to Qt's parser.
        if (fine && date.isValid() && clock.isValid()) {
            return QDateTime(date, clock, Qt::UTC);
        }
    }
    QDateTime time = QDateTime::fromString(text, kStoredFormat);
    if (time.isValid()) {
        // The parser takes the digits as local time. Setting the spec keeps them and relabels them
        // as UTC, where toUTC() would shift them by the local offset.
        time.setTimeSpec(Qt::UTC);
    }
    return time;
}

QString ShownTime(const QDateTime& time) {
    return time.toLocalTime().toString(kShownTimeFormat);
}

QString ValueCell(double value) {
    return ToQString(FormatGeneralNumber(value));
}

QString SafeCell(const QString& text) {
    static const QString triggers = QStringLiteral("=+-@\t\r");
    // Only the first character counts: "-5 C" becomes "'-5 C", while "5-C" stays. The empty test
    // comes first because front() needs a character.
    if (!text.isEmpty() && triggers.contains(text.front())) {
        return QLatin1Char('\'') + text;
    }
    return text;
}

const QStringList& HistoryColumns() {
    static const QStringList columns = {QStringLiteral("time"),   QStringLiteral("page"),
                                        QStringLiteral("inputs"), QStringLiteral("value"),
                                        QStringLiteral("unit"),   QStringLiteral("line")};
    return columns;
}

QString HistoryTabText(const std::vector<THistoryEntry>& entries) {
    // The column names are written even when there are no entries.
    QString text = TabRow(HistoryColumns());
    for (const THistoryEntry& entry : entries) {
        text += TabRow(Cells(entry));
    }
    return text;
}

QByteArray HistoryCsv(const std::vector<THistoryEntry>& entries) {
    QByteArray csv;
    AppendCsvRow(csv, HistoryColumns());
    for (const THistoryEntry& entry : entries) {
        AppendCsvRow(csv, Cells(entry));
    }
    return csv;
}

} // namespace brelvix
