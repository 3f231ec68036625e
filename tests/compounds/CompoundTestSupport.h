// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundTable.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace brelvix {

inline void PrintTo(const TCompound& compound, std::ostream* os) {
    *os << "{\"" << compound.name.toStdString() << "\", " << compound.mw << "}";
}

} // namespace brelvix

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace brelvix::test {

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A table of `count` compounds for the fault tests. The two variants differ in every weight,
// so a file of one can never be mistaken for a file of the other.
inline std::vector<TCompound> GeneratedCompounds(int count, int variant) {
    std::vector<TCompound> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        entries.push_back({QStringLiteral("Compound %1").arg(count - i, 7, 10, QLatin1Char('0')),
                           10.0 + i * 0.25 + variant * 1000});
    }
    return entries;
}

} // namespace brelvix::test
