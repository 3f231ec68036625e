// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchHistory.h"

#include "compounds/QtText.h"
#include "conversion/NumberText.h"

#include <QStringList>
#include <csv.h>

namespace brelvix {

namespace {

const QString kStoredFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ssZ");

// One field, quoted by libcsv (quotes doubled, commas, tabs and line breaks kept inside).
void AppendCsvField(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // At most every byte doubled, and the two quotes around.
    const std::size_t room = static_cast<std::size_t>(utf8.size()) * 2 + 2;
    const qsizetype start = out.size();
    out.resize(start + static_cast<qsizetype>(room));
    const std::size_t written = csv_write(out.data() + start, room, utf8.constData(),
                                          static_cast<std::size_t>(utf8.size()));
    out.resize(start + static_cast<qsizetype>(written));
}

// The cells of an entry in the columns' order, safe to open.
QStringList Cells(const THistoryEntry& entry) {
    return {SafeCell(StoredTime(entry.time)), SafeCell(entry.page), SafeCell(entry.inputs),
            ValueCell(entry.value),           SafeCell(entry.unit), SafeCell(entry.line)};
}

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
    return time.toUTC().toString(kStoredFormat);
}

QDateTime ReadStoredTime(const QString& text) {
    QDateTime time = QDateTime::fromString(text, kStoredFormat);
    if (time.isValid()) {
        time.setTimeSpec(Qt::UTC);
    }
    return time;
}

QString ShownTime(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ValueCell(double value) {
    return ToQString(FormatGeneralNumber(value));
}

QString SafeCell(const QString& text) {
    static const QString triggers = QStringLiteral("=+-@\t\r");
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
