// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace brelvix {

// One line the user took from the bench window, with what it depends on.
struct THistoryEntry {
    QDateTime time; // when it was taken, in UTC
    QString page;   // "Weigh"
    // The fields it was calculated from, by the names brelvix-cli gives them, as a JSON
    // object: {"amount":"150","name":"NaCl","unit":"mM","volume":"500 ml"}.
    QString inputs;
    double value = 0; // the result, in unit (dilute: the stock's volume)
    QString unit;
    QString line; // as copied, tabs included
};

// "2026-12-16T14:05:09Z": a time as the history stores and exports it, in UTC (ISO 8601).
QString StoredTime(const QDateTime& time);
// The stored text as a time; invalid for any other text.
QDateTime ReadStoredTime(const QString& text);
// "2026-12-16 15:05:09": a time as the window shows it, in local time.
QString ShownTime(const QDateTime& time);
inline const QString kShownTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The value as a cell: the line's digits, a point as decimal separator, an exponent as
// "E-6", which every spreadsheet reads as a number.
QString ValueCell(double value);

// A text cell that a spreadsheet cannot take for a formula: one that begins with "=", "+",
// "-", "@", a tab or a carriage return gets a leading "'" (the OWASP rule against CSV
// injection).
QString SafeCell(const QString& text);

// The column names of both exports: time, page, inputs, value, unit, line.
const QStringList& HistoryColumns();

// The history for the clipboard: the column names, then one row per entry, cells apart by
// tabs; a cell holding a tab, a line break or a quote (the line's "\t=\t") is quoted as RFC
// 4180 quotes, its quotes doubled, so that it never splits a row.
QString HistoryTabText(const std::vector<THistoryEntry>& entries);

// The history as a CSV file: UTF-8, the column names, every cell quoted with its quotes
// doubled, rows ended by CR LF.
QByteArray HistoryCsv(const std::vector<THistoryEntry>& entries);

} // namespace brelvix
