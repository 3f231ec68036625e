// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The short cuts that make a large table cheap give the results of the plain walks and
// sorts they replace.
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "compounds/CompoundText.h"
#include "compounds/FileErrors.h"
#include "compounds/StableOrder.h"

#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace brelvix;

namespace {

// Names from a small alphabet, so that prefixes, case variants and equal names abound:
// letters in both cases, a Kelvin sign and a long s that fold into ASCII, umlauts, a
// surrogate pair whose halves fold apart, a lone surrogate, a blank and a tab-free digit.
QString RandomName(std::mt19937& random) {
    static const char16_t kUnits[] = u"aAbBkKsS\u212A\u017F\u00E4\u00C4 1\U00010400\U00010428";
    std::uniform_int_distribution<int> length(0, 5);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kUnits)) - 2 + 1);
    QString name;
    for (int n = length(random); n > 0; --n) {
        const int i = pick(random);
        if (i == static_cast<int>(std::size(kUnits)) - 1) {
            name += QChar(0xD801); // a high surrogate on its own
        } else {
            name += QChar(kUnits[i]);
        }
    }
    return name;
}

std::optional<int> FirstBeginningWith(const TCompoundTable& table, const QString& text) {
    for (int i = 0; i < table.Count(); ++i) {
        if (table.At(i).name.startsWith(text, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> FirstEqualTo(const TCompoundTable& table, const QString& text) {
    for (int i = 0; i < table.Count(); ++i) {
        if (table.At(i).name == text) {
            return i;
        }
    }
    return std::nullopt;
}

TEST(LargeTable, LookupsAgreeWithWalksThroughEditsAndLoads) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<TCompound> entries;
        for (int i = 0; i < 60; ++i) {
            entries.push_back({RandomName(random), static_cast<double>(i)});
        }
        TCompoundTable table;
        table.Assign(entries);
        for (int step = 0; step < 40; ++step) {
            if (step % 3 == 0) {
                table.Insert({RandomName(random), -1});
            } else if (step % 7 == 0 && table.Count() > 0) {
                table.Remove(static_cast<int>(random() % static_cast<unsigned>(table.Count())));
            }
            QString text = RandomName(random);
            if (text.isEmpty()) {
                text = QStringLiteral("k");
            }
            ASSERT_EQ(table.FindBeginning(text), FirstBeginningWith(table, text))
                << text.toStdString();
            ASSERT_EQ(table.FindExact(text), FirstEqualTo(table, text)) << text.toStdString();
            const QString stored = table.Count() > 0 ? table.At(step % table.Count()).name : "";
            ASSERT_EQ(table.FindExact(stored), FirstEqualTo(table, stored));
        }
    }
}

// A table large enough that the completion's index is sorted in halves and merged.
TEST(LargeTable, CompletionOfALargeTableAgreesWithTheWalk) {
    std::mt19937 random(11);
    std::vector<TCompound> entries;
    for (int i = 0; i < 100000; ++i) {
        entries.push_back({RandomName(random) + RandomName(random), static_cast<double>(i)});
    }
    TCompoundTable table;
    table.Assign(entries);
    for (int step = 0; step < 40; ++step) {
        QString text = RandomName(random);
        if (text.isEmpty()) {
            text = QStringLiteral("\u00C4");
        }
        ASSERT_EQ(table.FindBeginning(text), FirstBeginningWith(table, text)) << text.toStdString();
    }
}

// Waits, within a minute, for the index built in the background.
bool WaitForCompletionIndex(const TCompoundTable& table) {
    for (int i = 0; i < 60000 && !table.HasCompletionIndex(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return table.HasCompletionIndex();
}

// A large table is completed by the walk until its index is built in the background, then by
// the index; edits while it is being built make it start again from the table as it is then,
// and a table that goes away during a build waits only for the build to stop.
TEST(LargeTable, CompletionBeforeAndAfterTheBackgroundIndexAgreesWithTheWalk) {
    std::mt19937 random(13);
    std::vector<TCompound> entries;
    for (int i = 0; i < 200000; ++i) {
        entries.push_back({RandomName(random) + RandomName(random), static_cast<double>(i)});
    }
    const auto check = [&](const TCompoundTable& table) {
        for (int step = 0; step < 20; ++step) {
            QString text = RandomName(random);
            if (text.isEmpty()) {
                text = QStringLiteral("\u00C4");
            }
            ASSERT_EQ(table.FindBeginning(text), FirstBeginningWith(table, text))
                << text.toStdString();
        }
    };
    {
        TCompoundTable table;
        table.Assign(entries);
        check(table);
        // Edits while the index may still be built.
        table.Insert({QStringLiteral("\u00C4\u00C4 neu"), 1});
        table.Remove(5);
        table.Insert({QStringLiteral("kK"), 2});
        check(table);
        ASSERT_TRUE(WaitForCompletionIndex(table));
        check(table);
        ASSERT_EQ(table.FindBeginning(QStringLiteral("\u00E4\u00E4 NEU")),
                  FirstBeginningWith(table, QStringLiteral("\u00E4\u00E4 NEU")));
        // A new assignment while nothing is pending, then one over a running build.
        table.Assign(entries);
        table.Assign(std::vector<TCompound>(entries.begin(), entries.begin() + 50000));
        ASSERT_TRUE(WaitForCompletionIndex(table));
        check(table);
    }
    TCompoundTable leaving;
    leaving.Assign(entries);
}

TEST(LargeTable, RunMergeGivesTheStableSort) {
    std::mt19937 random(11);
    for (const int runs : {1, 2, 3, 5, 17, 400}) {
        std::vector<std::pair<int, int>> values; // key, arrival
        for (int run = 0; run < runs; ++run) {
            int key = static_cast<int>(random() % 50);
            for (int i = 0; i < 3000 / runs; ++i) {
                key += static_cast<int>(random() % 3); // ascending, with equal keys
                values.emplace_back(key, static_cast<int>(values.size()));
            }
        }
        auto expected = values;
        const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::stable_sort(expected.begin(), expected.end(), byKey);
        StableSortIfNeeded(values.begin(), values.end(), byKey);
        EXPECT_EQ(values, expected) << runs << " runs";
    }
}

// A file far larger than the pieces it is read in, with multi-byte characters and a broken
// sequence on every line, reads as its bytes decode whole; with and without a mark.
TEST(LargeTable, FileReadInPiecesDecodesAsAWhole) {
    QByteArray body;
    for (int i = 0; body.size() < 3 * (1 << 20); ++i) {
        body += "K\xC3\xB6nigswasser \xE2\x82\xAC\xF0\x9F\x98\x80 " + QByteArray::number(i) +
                (i % 5 == 0 ? "\xE2\x82" : "") + "\t" + QByteArray::number(i % 97) + "\r\n";
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    const TLocaleCodec utf8(QByteArrayLiteral("UTF-8"));
    // Without the cut characters the file is UTF-8, whose pieces decode as the whole; one cut
    // character near its end mixes UTF-8 with bytes that are not: refused at the same line,
    // found in a late piece or in the whole.
    const QByteArray plain = QByteArray(body).replace("\xE2\x82\t", "\t");
    const QByteArray head = plain.left(plain.lastIndexOf('\n', 3 * (1 << 20) - 100) + 1);
    const QByteArray mixed = head + "Cut \xE2\x82\t1\r\n";
    test::WriteBytes(path, mixed);
    TCompoundTable refused;
    long fileLine = 0;
    long wholeLine = -1;
    try {
        LoadCompoundFile(path, refused, utf8);
    } catch (const TEncodingError& error) {
        fileLine = error.LineNumber();
    }
    try {
        DecodeCompoundText(mixed, utf8);
    } catch (const TEncodingError& error) {
        wholeLine = error.LineNumber();
    }
    EXPECT_EQ(fileLine, head.count('\n') + 1);
    EXPECT_EQ(wholeLine, fileLine);
    EXPECT_EQ(refused.Count(), 0);
    for (const QByteArray& bytes : {plain, QByteArray("\xEF\xBB\xBF") + plain}) {
        test::WriteBytes(path, bytes);
        TCompoundTable table;
        LoadCompoundFile(path, table, utf8);
        TCompoundRecords records =
            ParseCompoundText(DecodeCompoundText(bytes, utf8), table.Comparison());
        SortByName(records, table.Comparison());
        const std::vector<TCompound> whole = EntriesOf(records);
        EXPECT_TRUE(table.Entries() == whole);
    }
}

} // namespace
