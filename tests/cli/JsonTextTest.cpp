// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The JSON lines are written by hand for speed; Qt's own writer, which wrote them before,
// is the reference they must match byte for byte.
#include "cli/JsonText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

using namespace brelvix::cli;

namespace {

// What Qt writes for the value, without the object around it.
std::string QtJson(const QJsonValue& value) {
    // QJsonDocument takes an object or an array at its top, not a bare value, so the value goes in
    // under a one-letter key.
    const QByteArray object =
        QJsonDocument(QJsonObject{{QStringLiteral("v"), value}}).toJson(QJsonDocument::Compact);
    // The compact text opens with the five bytes {"v": and closes with one brace, six bytes in
    // all: {"v":0.1} has 9 bytes, and the 3 from offset 5 are 0.1.
    return object.mid(5, object.size() - 6).toStdString();
}

std::string OwnNumber(double value) {
    std::string out;
    AppendJsonNumber(out, value);
    return out;
}

TEST(JsonText, NumbersAreWrittenAsQtWritesThem) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1000,
                                  1e15,
                                  1e16,
                                  2.5e16,
                                  9007199254740992.0,
                                  9007199254740994.0,
                                  -9007199254740992.0,
                                  123456789012345678.0,
                                  1e21,
                                  1e-4,
                                  1e-5,
                                  1.5e-7,
                                  0.1,
                                  4.383,
                                  0.017111567419575632,
                                  5e-324,
                                  1.7976931348623157e308,
                                  -1.7976931348623157e308,
                                  1e100,
                                  1e-100};
    // The fixed seed makes a mismatch come back on the next run.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 50000; ++i) {
        // Random bit patterns reach every exponent, subnormals too; those that are NaN or an
        // infinity are left out of the comparison.
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) {
            values.push_back(bits);
        }
        // Values of every scale around the lines' own: whole numbers, decimals, near 2^53.
        values.push_back(
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 140) - 70));
        values.push_back(static_cast<double>(random() % 100000) / 1000);
        // Doubles from 2^53 up are 2 apart and the sum runs left to right, so an odd draw is
        // rounded to an even one before 32 comes off: a draw of 1 gives 2^53 - 32.
        values.push_back(9007199254740992.0 + static_cast<double>(random() % 64) - 32);
    }
    int mismatches = 0;
    for (const double value : values) {
        // The count rises only on a mismatch and goes on past ten, so the log stays short while
        // the final check still shows the total.
        if (OwnNumber(value) != QtJson(value) && ++mismatches <= 10) {
            ADD_FAILURE() << OwnNumber(value) << " where Qt writes " << QtJson(value);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(JsonText, StringsAreEscapedAsQtEscapesThem) {
    std::vector<std::u16string> texts = {
        u"", u"NaCl", u"\"\\/", u"µg/µl\t=\t5 %", u"\u2028\u2029\u202e\ufeff", u"\U0001D11E"};
    std::u16string every;
    // Takes in the control characters, NUL among them, and all that UTF-8 writes in one or two
    // bytes; U+0800 is the first to need three.
    for (char32_t c = 0; c < 0x800; ++c) {
        every += static_cast<char16_t>(c);
    }
    texts.push_back(every);
    // Lone surrogates, either half, at either end.
    texts.push_back(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)});
    texts.push_back(std::u16string{char16_t(0xDBFF)});
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::u16string text;
        for (int k = 0; k < 12; ++k) {
            // A quarter of the units fall below 0x40, among the control characters and the quote;
            // the others span all 16 bits, so surrogates turn up both paired and alone.
            text += static_cast<char16_t>(random() % 4 == 0 ? random() % 0x40 : random() % 0x10000);
        }
        texts.push_back(text);
    }
    for (const std::u16string& text : texts) {
        std::string own;
        AppendJsonString(own, text);
        // The size is passed because some texts contain NUL, which would otherwise end the string
        // early.
        const QString qt = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
        ASSERT_EQ(own, QtJson(qt)) << QString(qt).toStdString();
    }
}

} // namespace
