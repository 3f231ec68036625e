// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The order found from ICU's sort keys must be the one a stable sort by the comparison
// (QCollator) gives, on every text the load and the save sort.
#include "compounds/CollationKeys.h"
#include "compounds/TextComparison.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

using namespace brelvix;

namespace {

// The positions of the texts in the order a stable sort by the comparison gives.
std::vector<std::uint32_t> ComparisonOrder(const QStringList& texts,
                                           const TTextComparison& comparison) {
    std::vector<std::uint32_t> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return comparison.Less(texts[a], texts[b]);
    });
    return order;
}

std::vector<std::uint32_t> KeyOrder(const QStringList& texts, const TTextComparison& comparison) {
    const auto keyed = StableOrderByKeys(
        static_cast<std::size_t>(texts.size()),
        [&](std::size_t i) { return QStringView(texts[static_cast<qsizetype>(i)]); },
        comparison.CollationLocale());
    EXPECT_TRUE(keyed.has_value());
    if (!keyed) {
        return {};
    }
    if (keyed->inOrder) {
        std::vector<std::uint32_t> order(static_cast<std::size_t>(texts.size()));
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    return {keyed->order.begin(), keyed->order.end()};
}

// Every line of the fixtures, and each line's name (the text before its first TAB).
QStringList FixtureTexts() {
    QStringList texts;
    const QDir fixtures(QStringLiteral(BRELVIX_FIXTURES));
    for (const QString& name : fixtures.entryList(QDir::Files)) {
        QFile file(fixtures.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = file.readAll();
        // Read both ways: as UTF-8 and as UTF-16 unit by unit, lone surrogates and all.
        QString asUtf16(bytes.size() / 2, Qt::Uninitialized);
        std::memcpy(asUtf16.data(), bytes.constData(),
                    static_cast<std::size_t>(asUtf16.size()) * 2);
        for (const QString& text :
             {QString::fromUtf8(bytes), QString::fromLatin1(bytes), asUtf16}) {
            for (const QString& line :
                 text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
                texts << line << line.section(QLatin1Char('\t'), 0, 0);
            }
        }
    }
    return texts;
}

// Names such as the save's tests make: parts that differ only in accents, case, ß against
// ss, punctuation, digits; and beside them NULs and lone surrogates, which a UTF-16 file
// can carry.
QStringList RandomTexts(std::size_t count, unsigned seed) {
    static const QStringList kParts = {
        QStringLiteral("Sä"),      QStringLiteral("Sa"),      QStringLiteral("ure"),
        QStringLiteral("Ä"),       QStringLiteral("a"),       QStringLiteral("ö"),
        QStringLiteral("O"),       QStringLiteral("ß"),       QStringLiteral("ss"),
        QStringLiteral("SS"),      QStringLiteral("é"),       QStringLiteral("E"),
        QStringLiteral("Na"),      QStringLiteral("cl"),      QStringLiteral(" "),
        QStringLiteral("-"),       QStringLiteral("2"),       QStringLiteral("10"),
        QStringLiteral("Ox"),      QStringLiteral("id"),      QStringLiteral("\t"),
        QStringLiteral("."),       QStringLiteral(","),       QStringLiteral("("),
        QStringLiteral("ǅ"),       QStringLiteral("İ"),       QStringLiteral("ı"),
        QStringLiteral("Ø"),       QStringLiteral("Å"),       QStringLiteral("ﬁ"),
        QStringLiteral("😀"),       QStringLiteral("中"),      QString(QChar(u'\0')),
        QString(QChar(u'\xD800')), QString(QChar(u'\xDC00')), QStringLiteral("e\u0301"),
        QStringLiteral("\u00AD"),  QStringLiteral("\u200B"),
    };
    std::mt19937 random(seed);
    QStringList texts;
    for (std::size_t i = 0; i < count; ++i) {
        QString text;
        const int parts = static_cast<int>(random() % 7);
        for (int p = 0; p < parts; ++p) {
            text += kParts[static_cast<qsizetype>(random() % kParts.size())];
        }
        texts << text;
    }
    return texts;
}

std::vector<TTextComparison> Comparisons() {
    return {TTextComparison(), TTextComparison(QLocale(QLocale::C)),
            TTextComparison(QLocale(QStringLiteral("de_DE"))),
            TTextComparison(QLocale(QStringLiteral("sv_SE"))),
            TTextComparison(QLocale(QStringLiteral("tr_TR")))};
}

} // namespace

TEST(CollationKeys, OrderEqualsTheComparisonsStableSort) {
    struct TCase {
        const char* what;
        QStringList texts;
    };
    const std::vector<TCase> cases = {
        {"the fixtures' lines and names", FixtureTexts()},
        {"few random names", RandomTexts(300, 1)},
        // Enough for several threads, and long shared beginnings that tie in the keys' parts.
        {"many random names", RandomTexts(70000, 2)},
        {"long equal beginnings",
         [] {
             QStringList texts = RandomTexts(40000, 3);
             for (QString& text : texts) {
                 text.prepend(QStringLiteral("Natriumdihydrogenphosphat-Dihydrat "));
             }
             return texts;
         }()},
        {"empty and equal texts",
         {QString(), QStringLiteral("a"), QStringLiteral("A"), QString(), QStringLiteral("a"),
          QString(QChar(u'\0'))}},
    };
    for (const TTextComparison& comparison : Comparisons()) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(comparison.CollationLocale().name().toStdString());
            const std::vector<std::uint32_t> expected = ComparisonOrder(c.texts, comparison);
            EXPECT_EQ(KeyOrder(c.texts, comparison), expected);
            // In that order, the texts are found in order as they are.
            QStringList sorted;
            for (const std::uint32_t i : expected) {
                sorted << c.texts[i];
            }
            const auto again = StableOrderByKeys(
                static_cast<std::size_t>(sorted.size()),
                [&](std::size_t i) { return QStringView(sorted[static_cast<qsizetype>(i)]); },
                comparison.CollationLocale());
            ASSERT_TRUE(again.has_value());
            EXPECT_TRUE(again->inOrder);
        }
    }
}

TEST(CollationKeys, OneTextOutOfPlaceIsFoundWhereverItStands) {
    // Texts in order but for two neighbours: whichever thread meets them must say so, however
    // the others finish.
    const TTextComparison comparison(QLocale(QStringLiteral("de_DE")));
    QStringList texts;
    for (int i = 0; i < 100000; ++i) {
        texts << QStringLiteral("Säure %1").arg(i, 6, 10, QLatin1Char('0'));
    }
    for (const qsizetype swapped :
         {qsizetype{0}, qsizetype{24999}, qsizetype{50000}, qsizetype{74998}, texts.size() - 2}) {
        QStringList shuffled = texts;
        shuffled.swapItemsAt(swapped, swapped + 1);
        for (int round = 0; round < 4; ++round) {
            EXPECT_EQ(KeyOrder(shuffled, comparison), ComparisonOrder(shuffled, comparison))
                << swapped;
        }
    }
}
