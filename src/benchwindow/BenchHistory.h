// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace brelvix {

// One line the user took from the bench window.
struct THistoryEntry {
    QDateTime time;
    QString page;
    QString line;
};

// The time as the history shows and writes it: "2026-12-16 14:05:09", local time.
QString HistoryTime(const QDateTime& time);

// The history for the clipboard: one line per entry, time, page and line apart by tabs
// (the line keeps its own tabs, so that a spreadsheet puts the value in a column of its own).
QString HistoryTabText(const std::vector<THistoryEntry>& entries);

// The history as a CSV file: UTF-8, the header line "time,page,line", every field quoted
// with its quotes doubled, lines ended by CR LF.
QByteArray HistoryCsv(const std::vector<THistoryEntry>& entries);

} // namespace brelvix
