// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Each fixture saved, untouched and after a few edits, gives the bytes an earlier build wrote
// for it (fixtures/NAME.saved, NAME.edited.saved; made by benchmarks/save_bytes.sh's program
// with the build of the incremental save), whatever the way the table is held or sorted.
#include "compounds/CompoundFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brelvix;

namespace {

const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The edits of benchmarks/SaveBytes.cpp: an Add behind equal names, a new weight, a deletion.
void Edit(TCompoundTable& table) {
    table.Insert({QStringLiteral("äthanol"), 46.07});
    table.Insert({QString(), 1.5});
    table.Insert({QStringLiteral("DNA (double-stranded)"), 0});
    if (table.Count() > 3) {
        table.SetWeight(table.Count() / 2, 12.25);
        table.Remove(table.Count() / 3);
    }
}

} // namespace

TEST(CompoundFileSave, FixturesAreSavedByteForByteAsBefore) {
    const QDir fixtures(QStringLiteral(BRELVIX_FIXTURES));
    const QStringList saved = fixtures.entryList({QStringLiteral("*.saved")}, QDir::Files);
    ASSERT_GE(saved.size(), 30);
    QTemporaryDir folder;
    for (const QString& name : saved) {
        SCOPED_TRACE(name.toStdString());
        const bool edited = name.endsWith(QLatin1String(".edited.saved"));
        const QString source = name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".txt");
        TCompoundTable table;
        LoadCompoundFile(fixtures.filePath(source), table, kUtf8Codec);
        if (edited) {
            Edit(table);
        }
        const QString path = folder.filePath(name);
        SaveCompoundFile(path, table, kUtf8Codec);
        EXPECT_EQ(ReadAll(path), ReadAll(fixtures.filePath(name)));
    }
}
