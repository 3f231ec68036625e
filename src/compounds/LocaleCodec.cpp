// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/LocaleCodec.h"

#include "platform/CodeSetConversion.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace brelvix {

namespace {

// Converts between the bytes of the compound file and text, in the code set of the locale or one
// given to the constructor. UTF-8 goes through Qt's converters, other code sets through the
// platform's. Decoding falls back until some text results, while encoding gives nullopt rather
// than change a character.
QByteArray LocaleCodeSet() {
    const QByteArray name = platform::LocaleCodeSetName();
    if (name.isEmpty() || name == "ANSI_X3.4-1968" || name == "ASCII") {
        return QByteArrayLiteral("UTF-8");
    }
    return name;
}

// Locales spell the name in several ways, such as utf8 or UTF-8, so case does not count.
bool NamesUtf8(const QByteArray& codeSet) {
    const QByteArray upper = codeSet.toUpper();
    return upper == "UTF-8" || upper == "UTF8";
}

// 0x80-0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : bytes) {
        // Plain char may be signed, and a negative value would miss the range test and the table.
        // Byte 0x85 takes entry 5, U+2026; 0xE4 stays U+00E4.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char16_t{byte};
    }
    return text;
}

TLocaleCodec::TLocaleCodec() : TLocaleCodec(LocaleCodeSet()) {}

TLocaleCodec::TLocaleCodec(QByteArray codeSet)
    : codeSet_(std::move(codeSet)), isUtf8_(NamesUtf8(codeSet_)) {}

std::optional<QString> TLocaleCodec::DecodeUtf8Piece(QByteArrayView bytes) const {
    if (!isUtf8_) {
        return Decode(bytes);
    }
    // Stateless: a character cut off at the end is no UTF-8, not state kept for more. A
    // U+FEFF here is text: the file's mark, if any, was taken off before.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    // The decoder puts replacement characters for bad bytes and goes on, so only this flag tells
    // that the text is not faithful.
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QString TLocaleCodec::Decode(QByteArrayView bytes) const {
    if (isUtf8_) {
        if (auto text = DecodeUtf8Piece(bytes)) {
            return *text;
        }
        // One bad byte changes the reading of the whole text: in C3 A4 E4 the first two bytes
        // become two characters, not one. Pieces decoded separately must therefore be dropped when
        // one of them fails.
        return DecodeWindows1252(bytes);
    }
    if (auto text = platform::DecodeCodeSet(codeSet_, bytes)) {
        return *text;
    }
    // Latin-1 has a character for each byte value, so there is a result even when the platform
    // gives none.
    return QString::fromLatin1(bytes);
}

std::optional<QByteArray> TLocaleCodec::Encode(QStringView text) const {
    if (isUtf8_) {
        QStringEncoder encoder(QStringEncoder::Utf8);
        QByteArray bytes = encoder.encode(text);
        // A replaced character counts as an error, so altered text is not handed back for writing.
        if (encoder.hasError()) {
            return std::nullopt;
        }
        return bytes;
    }
    return platform::EncodeCodeSet(codeSet_, text);
}

} // namespace brelvix
