// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundTable.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs `body` in a child process (to become another user, or to take a limit of its own) and
// gives the text it returned, or "(child failed)" when it did not end well.
inline QByteArray RunInChild(const std::function<QByteArray()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "(no pipe)";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray text = body();
        ::_exit(::write(channel[1], text.constData(), text.size()) == text.size() ? 0 : 4);
    }
    ::close(channel[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, n);
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : QByteArray("(child failed)");
}

} // namespace brelvix::test
