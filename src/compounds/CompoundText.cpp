// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundText.h"

#include "compounds/FileErrors.h"
#include "compounds/TextSort.h"
#include "conversion/NumberText.h"
#include "platform/HugePages.h"
#include "qttext/QtText.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace brelvix {

namespace {

const QString kDoubleStrandedLine = QStringLiteral("DNA (double-stranded)\t0");
const QString kSingleStrandedLine = QStringLiteral("DNA (single-stranded)\t0");
constexpr qsizetype kCommaTailLimit = 100;

QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        throw TEncodingError();
    }
    // Unit by unit, so that whatever the file holds (lone surrogates too) is kept as it is.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        *out++ = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return text;
}

// The weight of a line from its first TAB on; a line without a TAB weighs 0.
double ParseLineWeight(QStringView line, qsizetype tab) {
    if (tab < 0) {
        return 0;
    }
    QStringView weight = line.mid(tab + 1);
    QString rebuilt;
    if (const qsizetype comma = weight.indexOf(QLatin1Char(',')); comma >= 0) {
        rebuilt = weight.left(comma).toString();
        rebuilt += QLatin1Char('.');
        rebuilt += weight.mid(comma + 1).left(kCommaTailLimit);
        weight = rebuilt;
    }
    return ParseStrictNumber(ToU16View(weight));
}

using TRecord = TCompoundRecords::TRecord;

// The line, counted from 1, that holds this offset of the text (units or bytes); CR LF, a
// lone CR and a lone LF each end a line.
template <typename Text> long LineAtOffset(const Text& text, qsizetype offset) {
    long line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character of more than one byte at i, 0 when none
// stands there (an overlong form, a surrogate, beyond U+10FFFF, or cut off).
qsizetype MultiByteLengthAt(QByteArrayView bytes, qsizetype i) {
    const auto at = [&](qsizetype k) {
        return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0;
    };
    const unsigned char lead = at(i);
    // The range the second byte must lie in; the later ones are plain continuations.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    qsizetype length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at(i + 1) < low || at(i + 1) > high) {
        return 0;
    }
    for (qsizetype k = 2; k < length; ++k) {
        if (!IsContinuation(at(i + k))) {
            return 0;
        }
    }
    return length;
}

// Calls line(start, length) for each line, ended by CR LF, a lone CR or a lone LF.
template <typename F> void ForEachLine(QStringView text, F&& line) {
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            line(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < size) {
        line(start, size - start);
    }
}

// The lines of the text as records of the whole line, weight 0.
std::vector<TRecord> LineRecords(QStringView text) {
    std::size_t count = 0;
    ForEachLine(text, [&](qsizetype, qsizetype) { ++count; });
    std::vector<TRecord> lines;
    lines.reserve(count + TCompoundRecords::kSpare);
    platform::AdviseHugePages(lines.data(), lines.capacity() * sizeof(TRecord));
    ForEachLine(text, [&](qsizetype start, qsizetype length) {
        // A line of more than two thousand million characters is no compound's.
        if (length > TCompoundRecords::kMaxLength) {
            throw TEncodingError();
        }
        lines.push_back({start, static_cast<qint32>(length), TCompoundRecords::kNoRank, 0});
    });
    return lines;
}

} // namespace

// The line, counted from 1, that starts at this offset of the text; CR LF, a lone CR and a
// lone LF each end a line.
long LineNumberAt(QStringView text, qsizetype offset) {
    return LineAtOffset(text, offset);
}

TTextMark MarkOf(QByteArrayView bytes) {
    const auto startsWith = [&](QByteArrayView mark) {
        return bytes.size() >= mark.size() && bytes.first(mark.size()) == mark;
    };
    if (startsWith("\xEF\xBB\xBF")) {
        return TTextMark::Utf8;
    }
    if (startsWith("\xFF\xFE")) {
        return TTextMark::Utf16LittleEndian;
    }
    if (startsWith("\xFE\xFF")) {
        return TTextMark::Utf16BigEndian;
    }
    return TTextMark::None;
}

qsizetype MarkSize(TTextMark mark) {
    switch (mark) {
    case TTextMark::Utf8:
        return 3;
    case TTextMark::Utf16LittleEndian:
    case TTextMark::Utf16BigEndian:
        return 2;
    case TTextMark::None:
        break;
    }
    return 0;
}

QString DecodeMarkedUtf8(QByteArrayView bytes) {
    // Stateless: a character cut off at the end is an error, not state kept for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw TEncodingError();
    }
    return text;
}

TUtf8Scan ScanUtf8(QByteArrayView bytes) {
    TUtf8Scan scan;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size && (scan.firstInvalid < 0 || !scan.multiByte);) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
        } else if (const qsizetype length = MultiByteLengthAt(bytes, i)) {
            scan.multiByte = true;
            i += length;
        } else {
            if (scan.firstInvalid < 0) {
                scan.firstInvalid = i;
            }
            ++i;
        }
    }
    return scan;
}

QString DecodeUnmarkedUtf8(QByteArrayView bytes) {
    const TUtf8Scan scan = ScanUtf8(bytes);
    if (scan.firstInvalid < 0) {
        return DecodeMarkedUtf8(bytes);
    }
    // Read as Windows-1252 it would turn every one of its UTF-8 characters into two or three.
    if (scan.multiByte) {
        throw TEncodingError(LineAtOffset(bytes, scan.firstInvalid));
    }
    return DecodeWindows1252(bytes);
}

TLineCensus::TLineCensus(TTextMark mark) : mark_(mark) {}

template <typename Unit> void TLineCensus::Count(Unit unit) {
    if (unit == '\n' && afterCr_) {
        afterCr_ = false; // the LF of a CR LF: the CR ended the line
    } else if (unit == '\n' || unit == '\r') {
        longest_ = std::max(longest_, current_);
        current_ = 0;
        ++lines_;
        afterCr_ = unit == '\r';
    } else {
        afterCr_ = false;
        ++current_;
    }
}

void TLineCensus::Add(QByteArrayView bytes) {
    if (mark_ != TTextMark::Utf16LittleEndian && mark_ != TTextMark::Utf16BigEndian) {
        // Eight bytes at a time where none of them is a CR or an LF, so that a planted file of
        // one endless line is counted at the speed of memory.
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        const auto holdsByte = [](std::uint64_t word, unsigned char byte) {
            const std::uint64_t x = word ^ (kOnes * byte);
            return ((x - kOnes) & ~x & kHighs) != 0;
        };
        const char* data = bytes.data();
        const qsizetype size = bytes.size();
        qsizetype i = 0;
        while (i < size) {
            std::uint64_t word = 0;
            if (size - i >= 8) {
                std::memcpy(&word, data + i, 8);
                if (!holdsByte(word, '\n') && !holdsByte(word, '\r')) {
                    afterCr_ = false;
                    current_ += 8;
                    i += 8;
                    continue;
                }
            }
            Count(data[i++]);
        }
        return;
    }
    const bool bigEndian = mark_ == TTextMark::Utf16BigEndian;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (pendingByte_ < 0) {
            pendingByte_ = byte;
            continue;
        }
        Count(static_cast<char16_t>(bigEndian ? (pendingByte_ << 8) | byte
                                              : (byte << 8) | pendingByte_));
        pendingByte_ = -1;
    }
}

QString DecodeCompoundText(QByteArrayView bytes, const TLocaleCodec& codec) {
    const TTextMark mark = MarkOf(bytes);
    const QByteArrayView text = bytes.sliced(MarkSize(mark));
    switch (mark) {
    case TTextMark::Utf8:
        return DecodeMarkedUtf8(text);
    case TTextMark::Utf16LittleEndian:
        return DecodeUtf16(text, false);
    case TTextMark::Utf16BigEndian:
        return DecodeUtf16(text, true);
    case TTextMark::None:
        break;
    }
    return codec.IsUtf8() ? DecodeUnmarkedUtf8(bytes) : codec.Decode(bytes);
}

TCompoundRecords ParseCompoundText(QString text, const TTextComparison& comparison) {
    TCompoundRecords records;
    records.records = LineRecords(text);
    records.text = std::move(text);
    const auto lineLess = [&](const TRecord& a, const TRecord& b) {
        return comparison.Less(records.View(a), records.View(b));
    };
    SortStablyByText(
        records.records, [&](const TRecord& record) { return records.View(record); }, comparison);
    // In sorted lines the ones equal to a nucleic-acid line lie side by side; one that is
    // missing goes where appending it and sorting again would put it.
    for (const QString* nucleicAcidLine : {&kDoubleStrandedLine, &kSingleStrandedLine}) {
        const TRecord added = records.Store(*nucleicAcidLine, 0);
        const auto [first, last] =
            std::equal_range(records.records.begin(), records.records.end(), added, lineLess);
        if (first == last) {
            records.records.insert(last, added);
        }
    }
    // The lines' places in line order, for the save; the added ones have none.
    if (records.Count() <= static_cast<std::size_t>(TCompoundRecords::kMaxLength)) {
        qint32 rank = 0;
        for (TRecord& record : records.records) {
            if (record.offset < records.text.size()) {
                record.lineRank = rank;
            }
            ++rank;
        }
    }
    for (TRecord& record : records.records) {
        const QStringView line = records.View(record);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        try {
            record.mw = ParseLineWeight(line, tab);
        } catch (const TOverflowError& e) {
            throw TWeightLineError(e, LineNumberAt(records.text, record.offset),
                                   line.mid(tab + 1).toString(), true);
        } catch (const TConvertError& e) {
            throw TWeightLineError(e, LineNumberAt(records.text, record.offset),
                                   line.mid(tab + 1).toString(), false);
        }
        if (tab >= 0) {
            record.length = static_cast<qint32>(tab);
        }
    }
    return records;
}

namespace {

// The end of the line that starts at offset: the next CR or LF, or the end of the text.
qsizetype LineEnd(QStringView text, qsizetype offset) {
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    while (offset < size && data[offset] != u'\r' && data[offset] != u'\n') {
        ++offset;
    }
    return offset;
}

// True when the loaded text holds the record's line exactly as the save writes it: the
// record's weight is the one read from that line (a changed weight takes the rank away), and
// its weight text is one the general format gives for that weight.
bool LoadedAsWritten(const TCompoundRecords& records, const TRecord& record) {
    if (record.lineRank == TCompoundRecords::kNoRank) {
        return false;
    }
    const QStringView text = records.text;
    const qsizetype tab = record.offset + record.length;
    if (tab >= text.size() || text[tab] != QLatin1Char('\t')) {
        return false;
    }
    const QStringView weight = text.sliced(tab + 1, LineEnd(text, tab + 1) - tab - 1);
    return IsPlainGeneralNumber(ToU16View(weight));
}

} // namespace

TCompoundFileBytes::TCompoundFileBytes(const TCompoundRecords& records,
                                       const TTextComparison& comparison, const TLocaleCodec& codec)
    : records_(records), utf8_(codec.IsUtf8()) {
    Order(comparison);
    if (!utf8_ && !order_.empty()) {
        QString text;
        for (const qint32 entry : order_) {
            text += Line(entry);
            text += QLatin1String("\r\n");
        }
        whole_ = codec.Encode(text);
        if (!whole_) {
            // A name the code set cannot hold would be lost; UTF-8 with its mark keeps it.
            utf8_ = true;
        }
    }
}

QStringView TCompoundFileBytes::Line(qint32 entry) const {
    if (entry < 0) {
        const TOtherLine& line = others_[static_cast<std::size_t>(-1 - entry)];
        return QStringView(otherText_).sliced(line.offset, line.length);
    }
    const TRecord& record = records_.records[static_cast<std::size_t>(entry)];
    return QStringView(records_.text)
        .sliced(record.offset,
                LineEnd(records_.text, record.offset + record.length) - record.offset);
}

void TCompoundFileBytes::Order(const TTextComparison& comparison) {
    const std::size_t count = records_.Count();
    // The lines as loaded, by their place among the loaded lines; the others written out.
    qint32 ranks = 0;
    for (const TRecord& record : records_.records) {
        ranks = std::max(ranks, record.lineRank + 1);
    }
    std::vector<qint32> loaded(static_cast<std::size_t>(ranks), -1);
    std::u16string weight;
    for (std::size_t i = 0; i < count; ++i) {
        const TRecord& record = records_.records[i];
        if (LoadedAsWritten(records_, record)) {
            loaded[static_cast<std::size_t>(record.lineRank)] = static_cast<qint32>(i);
            continue;
        }
        weight.clear();
        AppendGeneralNumber(weight, record.mw);
        const qsizetype start = otherText_.size();
        otherText_ += records_.Name(i);
        otherText_ += QLatin1Char('\t');
        otherText_ += QStringView(weight);
        others_.push_back({start, otherText_.size() - start, static_cast<qint32>(i)});
    }
    loaded.erase(std::remove(loaded.begin(), loaded.end(), -1), loaded.end());

    // The others in line order; among equal lines the table's order, as they came.
    SortStablyByText(
        others_,
        [&](const TOtherLine& line) {
            return QStringView(otherText_).sliced(line.offset, line.length);
        },
        comparison);
    // Each other line goes behind the loaded lines that compare less than it, or equal and
    // stand before it in the table.
    order_.reserve(count);
    auto from = loaded.begin();
    for (std::size_t i = 0; i < others_.size(); ++i) {
        const TOtherLine& other = others_[i];
        const QStringView line = QStringView(otherText_).sliced(other.offset, other.length);
        // True from the first loaded line the other goes before on: found by steps that
        // double from where the last one went, then halving, so that many others cost
        // little more than a merge and few cost a binary search each.
        const auto goesBefore = [&](qint32 entry) {
            const int order = comparison.Compare(Line(entry), line);
            return order > 0 || (order == 0 && other.position < entry);
        };
        auto low = from;
        auto high = from;
        std::ptrdiff_t step = 1;
        while (high != loaded.end() && !goesBefore(*high)) {
            low = high + 1;
            high = low + std::min<std::ptrdiff_t>(step, loaded.end() - low);
            step *= 2;
        }
        const auto place =
            std::partition_point(low, high, [&](qint32 entry) { return !goesBefore(entry); });
        order_.insert(order_.end(), from, place);
        order_.push_back(-1 - static_cast<qint32>(i));
        from = place;
    }
    order_.insert(order_.end(), from, loaded.end());
}

QByteArrayView TCompoundFileBytes::Next() {
    if (whole_ && !utf8_) {
        const bool first = !wholeGiven_;
        wholeGiven_ = true;
        return first ? QByteArrayView(*whole_) : QByteArrayView();
    }
    if (next_ >= order_.size()) {
        return {};
    }
    // Pieces of about a megabyte, the first behind the mark.
    constexpr qsizetype kPieceUnits = 1 << 19;
    const bool first = next_ == 0;
    QString text;
    text.reserve(kPieceUnits + 1024);
    while (next_ < order_.size() && text.size() < kPieceUnits) {
        text += Line(order_[next_++]);
        text += QLatin1String("\r\n");
    }
    piece_.clear();
    if (first) {
        piece_ = QByteArrayLiteral("\xEF\xBB\xBF");
    }
    piece_ += text.toUtf8();
    return piece_;
}

void TCompoundFileBytes::Rewind() {
    next_ = 0;
    wholeGiven_ = false;
}

QByteArray EncodeCompoundFile(const TCompoundRecords& records, const TTextComparison& comparison,
                              const TLocaleCodec& codec) {
    TCompoundFileBytes source(records, comparison, codec);
    QByteArray bytes;
    for (QByteArrayView piece = source.Next(); !piece.isEmpty(); piece = source.Next()) {
        bytes += piece;
    }
    return bytes;
}

} // namespace brelvix
