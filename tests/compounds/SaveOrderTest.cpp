// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The save writes lines loaded unchanged in the order the load sorted them and compares
// only the others; its file must be the one a full sort of every line gives.
#include "compounds/CompoundTable.h"
#include "compounds/CompoundText.h"
#include "conversion/NumberText.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace brelvix;

namespace {

const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));
const TLocaleCodec kLatin1Codec(QByteArrayLiteral("ISO-8859-1"));

// Every line written out and sorted whole, stably from the table's order.
QByteArray FullySorted(const TCompoundTable& table, const TLocaleCodec& codec) {
    QStringList lines;
    for (int i = 0; i < table.Count(); ++i) {
        std::u16string weight;
        AppendGeneralNumber(weight, table.WeightAt(i));
        lines << table.NameAt(i).toString() + QLatin1Char('\t') + QString::fromStdU16String(weight);
    }
    std::stable_sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
        return table.Comparison().Less(a, b);
    });
    const QString text = lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + "\r\n";
    if (!codec.IsUtf8()) {
        if (const auto bytes = codec.Encode(text)) {
            return *bytes;
        }
    }
    return text.isEmpty() ? QByteArray() : QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void Load(TCompoundTable& table, const QString& text) {
    table.AssignRecords(ParseCompoundText(text, table.Comparison()));
}

QString RandomName(std::mt19937& random) {
    static const QStringList kParts = {"Sä", "Sa", "ure", "Ä", "a", "ö", "O",  "ß",  "ss", "é",
                                       "E",  "Na", "cl",  " ", "-", "2", "10", "Ox", "id"};
    QString name;
    const int parts = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < parts; ++i) {
        name += kParts[static_cast<int>(random() % kParts.size())];
    }
    return name;
}

QString RandomWeight(std::mt19937& random) {
    static const QStringList kWeights = {"1", "2",   "10",  "2.5",  "2,5", "2.50",
                                         "0", "1e2", "100", "9.99", "0.5", "-1"};
    return kWeights[static_cast<int>(random() % kWeights.size())];
}

} // namespace

TEST(CompoundFileSave, LoadedTableSavedAfterEditsEqualsTheFullSort) {
    // Names that differ only in accents or case have their lines ordered by the weight, so
    // name order and line order differ; weights written otherwise than the save writes
    // them, lines without a TAB and files out of order all occur.
    std::mt19937 random(24);
    for (int round = 0; round < 60; ++round) {
        QString text;
        const int lines = static_cast<int>(random() % 40);
        for (int i = 0; i < lines; ++i) {
            text += RandomName(random);
            if (random() % 8 != 0) {
                text += QLatin1Char('\t') + RandomWeight(random);
            }
            text += i % 5 == 4 ? QStringLiteral("\n") : QStringLiteral("\r\n");
        }
        TCompoundTable table;
        Load(table, text);
        // Saved unchanged, then again after each edit.
        EXPECT_EQ(EncodeCompoundFile(table.Records(), table.Comparison(), kUtf8Codec),
                  FullySorted(table, kUtf8Codec))
            << qPrintable(text);
        for (int edit = 0; edit < 12; ++edit) {
            switch (random() % 3) {
            case 0:
                table.Insert({RandomName(random), static_cast<double>(random() % 12) / 2});
                break;
            case 1:
                if (table.Count() > 0) {
                    table.SetWeight(static_cast<int>(random() % table.Count()),
                                    static_cast<double>(random() % 12) / 4);
                }
                break;
            default:
                if (table.Count() > 0) {
                    table.Remove(static_cast<int>(random() % table.Count()));
                }
                break;
            }
            ASSERT_EQ(EncodeCompoundFile(table.Records(), table.Comparison(), kUtf8Codec),
                      FullySorted(table, kUtf8Codec))
                << qPrintable(text) << " after edit " << edit;
        }
        EXPECT_EQ(EncodeCompoundFile(table.Records(), table.Comparison(), kLatin1Codec),
                  FullySorted(table, kLatin1Codec))
            << qPrintable(text);
    }
}
