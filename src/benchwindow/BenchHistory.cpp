// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchHistory.h"

#include <csv.h>

namespace brelvix {

namespace {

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

void AppendCsvRecord(QByteArray& out, const QString& a, const QString& b, const QString& c) {
    AppendCsvField(out, a);
    out += ',';
    AppendCsvField(out, b);
    out += ',';
    AppendCsvField(out, c);
    out += "\r\n";
}

} // namespace

QString HistoryTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString HistoryTabText(const std::vector<THistoryEntry>& entries) {
    QString text;
    for (const THistoryEntry& entry : entries) {
        text += HistoryTime(entry.time) + QLatin1Char('\t') + entry.page + QLatin1Char('\t') +
                entry.line + QLatin1Char('\n');
    }
    return text;
}

QByteArray HistoryCsv(const std::vector<THistoryEntry>& entries) {
    QByteArray csv;
    AppendCsvRecord(csv, QStringLiteral("time"), QStringLiteral("page"), QStringLiteral("line"));
    for (const THistoryEntry& entry : entries) {
        AppendCsvRecord(csv, HistoryTime(entry.time), entry.page, entry.line);
    }
    return csv;
}

} // namespace brelvix
