// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// A file too large for the memory left is refused before it is read, with its size; one whose
// load runs out of memory all the same is the file error with its reason; the table stays as
// it was. The line count that decides it agrees with the load's own lines.
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "compounds/CompoundText.h"
#include "compounds/FileErrors.h"
#include "compounds/MemoryHeadroom.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));
constexpr rlim_t kGigabyte = rlim_t{1} << 30;

// The load's message for a file under an address-space limit of 1 GB, and whether the table
// kept what it held; the refusal before the read weighs the file against `limits`, the
// process's own unless given.
QByteArray LoadUnderALimit(const QString& path,
                           const std::optional<TMemoryLimits>& limits = std::nullopt) {
    return RunInChild([&] {
        const rlimit limit{kGigabyte, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            return QByteArray("(no limit)");
        }
        TCompoundTable table;
        table.Assign({{"Before", 1}});
        QByteArray said = "loaded";
        try {
            LoadCompoundFile(path, table, kUtf8Codec, nullptr, limits);
        } catch (const TProgramError& error) {
            said = error.what();
        }
        return said + (table.Count() == 1 ? " / kept" : " / changed");
    });
}

TEST(LoadLimit, FileBeyondTheMemoryLeftIsRefusedWithItsSizeOrSaidToBeTooLargeForIt) {
#ifdef BRELVIX_SANITIZED
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no address-space "
                    "limit can be set";
#endif
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: it costs no disk.
    ASSERT_TRUE(file.resize(qint64{4} << 30));
    file.close();
    EXPECT_EQ(LoadUnderALimit(path), "Datei \"" + QFile::encodeName(path) +
                                         "\" kann nicht geöffnet werden. Datei zu groß "
                                         "(4294967296 Bytes). / kept");
    // Half a gigabyte: its one line, held in UTF-16 beside the bytes being read, would take
    // more than the gigabyte, so it is refused before it is read.
    ASSERT_TRUE(QFile::resize(path, qint64{512} << 20));
    EXPECT_EQ(LoadUnderALimit(path), "Datei \"" + QFile::encodeName(path) +
                                         "\" kann nicht geöffnet werden. Datei zu groß "
                                         "(536870912 Bytes). / kept");
    // A load that runs out of memory all the same (here: no limit known beforehand) is the
    // file error with the C library's reason, never an abort.
    EXPECT_EQ(LoadUnderALimit(path, TMemoryLimits{}),
              "Datei " + QFile::encodeName(path) + " kann nicht geöffnet werden. " +
                  QByteArray(std::strerror(ENOMEM)) + " / kept");
    // A line without an end is read in pieces too: 200 MB in one line load within the gigabyte
    // (its text 400 MB), where its bytes held whole beside its text would not fit.
    ASSERT_TRUE(QFile::resize(path, qint64{200} << 20));
    EXPECT_EQ(LoadUnderALimit(path, TMemoryLimits{}), "loaded / changed");
    // Sixty-four megabytes fit, in the file's bytes, its text and its records.
    ASSERT_TRUE(QFile::resize(path, qint64{64} << 20));
    EXPECT_EQ(LoadUnderALimit(path), "loaded / changed");
}

// The census counts the lines the load makes records of, in every encoding, with each kind of
// line end, and cut into pieces anywhere.
TEST(LoadLimit, CensusCountsTheLoadsLines) {
    const QStringList texts = {"",
                               "A",
                               "A\r\n",
                               "A\r\nB",
                               "\n\n\n",
                               "\r\r\n\r",
                               "A\rB\nC\r\nD",
                               "A\r\n\r\nB\r\n",
                               "Lang " + QString(300, 'x') + "\t1\r\nkurz"};
    for (const QString& text : texts) {
        const qint64 records =
            static_cast<qint64>(ParseCompoundText(text, TTextComparison()).Count()) - 2;
        qint64 longest = 0;
        for (const QString& line :
             QString(text).replace("\r\n", "\n").split(QRegularExpression("[\r\n]"))) {
            longest = std::max<qint64>(longest, line.size());
        }
        for (const TTextMark mark :
             {TTextMark::None, TTextMark::Utf16LittleEndian, TTextMark::Utf16BigEndian}) {
            const QByteArray bytes =
                mark == TTextMark::None ? text.toUtf8()
                : mark == TTextMark::Utf16LittleEndian
                    ? QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)
                    : [&] {
                          QByteArray big;
                          for (const QChar c : text) {
                              big += char(c.unicode() >> 8);
                              big += char(c.unicode() & 0xFF);
                          }
                          return big;
                      }();
            for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
                TLineCensus census(mark);
                census.Add(QByteArrayView(bytes).first(cut));
                census.Add(QByteArrayView(bytes).sliced(cut));
                EXPECT_EQ(census.Lines(), records) << text.toStdString() << " cut " << cut;
                EXPECT_EQ(census.LongestLine(), longest) << text.toStdString();
            }
        }
    }
}

TEST(LoadLimit, HeadroomIsTheSmallestLimitThereIs) {
    EXPECT_EQ(MemoryHeadroom({}), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(MemoryHeadroom({std::nullopt, 700, 900}), 700u);
    EXPECT_EQ(MemoryHeadroom({500, std::nullopt, 900}), 500u);
    EXPECT_EQ(AvailableOfMeminfo("MemTotal:       24000000 kB\nMemFree:  1 kB\n"
                                 "MemAvailable:   20000000 kB\n"),
              std::uint64_t{20000000} * 1024);
    EXPECT_EQ(AvailableOfMeminfo("MemTotal: 1 kB\n"), std::nullopt);
    EXPECT_EQ(CgroupPathOf("0::/user.slice/user-1000.slice/session-2.scope\n"),
              "/user.slice/user-1000.slice/session-2.scope");
    EXPECT_EQ(CgroupPathOf("12:memory:/old\n"), QByteArray());
    // This process: whatever limits it has, the headroom is within the memory there is.
    EXPECT_LE(MemoryHeadroom(CurrentMemoryLimits()),
              AvailableOfMeminfo([] {
                  QFile meminfo("/proc/meminfo");
                  return meminfo.open(QIODevice::ReadOnly) ? meminfo.readAll() : QByteArray();
              }())
                      .value_or(std::numeric_limits<std::uint64_t>::max()) +
                  (std::uint64_t{1} << 30));
}

} // namespace
