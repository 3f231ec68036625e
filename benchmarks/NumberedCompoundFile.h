// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace brelvix::benchmarks {

// A compound file of COUNT names in order ("Compound 0", "Compound 1", ...), so the keystroke
// benchmarks of both windows measure over the same table.
inline QString WriteNumberedCompoundFile(const QTemporaryDir& folder, int count) {
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < count; ++i) {
        file.write(QStringLiteral("Compound %1\t%2\r\n").arg(i).arg(50 + i % 900).toUtf8());
    }
    return path;
}

} // namespace brelvix::benchmarks
