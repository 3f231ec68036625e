// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

namespace brelvix::test {

// What one worker's output says: the names whose add a completed save holds, and the names
// that a completed save deleted or that an interrupted save may have deleted.
struct TWorkerReport {
    QSet<QString> added;
    QSet<QString> deleted;
    QSet<QString> mayBeDeleted;
    int saves = 0;
    int errors = 0;
    QByteArrayList errorLines;
};

// A failed save is a test failure unless `failuresAllowed` (where a save may honestly fail
// after its wait for the lock); either way it is counted.
inline TWorkerReport ReadReport(const QByteArray& output, bool failuresAllowed = false) {
    TWorkerReport report;
    QString pendingAdd, pendingDelete;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("try ")) {
            const QList<QByteArray> names = line.mid(line.indexOf(' ', 4) + 1).split('\t');
            pendingAdd = QString::fromUtf8(names.value(0));
            pendingDelete = QString::fromUtf8(names.value(1));
            if (pendingDelete != QStringLiteral("-")) {
                report.mayBeDeleted.insert(pendingDelete);
            }
        } else if (line.startsWith("done ")) {
            report.added.insert(pendingAdd);
            if (pendingDelete != QStringLiteral("-")) {
                report.deleted.insert(pendingDelete);
            }
            ++report.saves;
        } else if (line.startsWith("error ")) {
            ++report.errors;
            report.errorLines.append(line);
            if (!failuresAllowed) {
                ADD_FAILURE() << line.toStdString();
            }
        }
    }
    return report;
}

} // namespace brelvix::test
