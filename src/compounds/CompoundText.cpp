// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundText.h"

#include "compounds/FileErrors.h"
#include "compounds/HugePages.h"
#include "compounds/QtText.h"
#include "compounds/StableOrder.h"
#include "conversion/NumberText.h"

#include <QStringDecoder>
#include <algorithm>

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

// The line, counted from 1, that starts at this offset of the text; CR LF, a lone CR and a
// lone LF each end a line.
long LineNumberAt(QStringView text, qsizetype offset) {
    long line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (text[i] == QLatin1Char('\n') ||
            (text[i] == QLatin1Char('\r') &&
             (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n')))) {
            ++line;
        }
    }
    return line;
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
    AdviseHugePages(lines.data(), lines.capacity() * sizeof(TRecord));
    ForEachLine(text, [&](qsizetype start, qsizetype length) {
        lines.push_back({start, length, 0});
    });
    return lines;
}

} // namespace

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
    return codec.Decode(bytes);
}

TCompoundRecords ParseCompoundText(QString text, const TTextComparison& comparison) {
    TCompoundRecords records;
    records.records = LineRecords(text);
    records.text = std::move(text);
    const auto lineLess = [&](const TRecord& a, const TRecord& b) {
        return comparison.Less(records.View(a), records.View(b));
    };
    StableSortIfNeeded(records.records.begin(), records.records.end(), lineLess);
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
            record.length = tab;
        }
    }
    return records;
}

QByteArray EncodeCompoundFile(const TCompoundRecords& records, const TTextComparison& comparison,
                              const TLocaleCodec& codec) {
    if (records.Count() == 0) {
        return {};
    }
    // Every line into one text, in table order, which is nearly always line order too.
    QString text;
    text.reserve(records.text.size() + records.added.size() +
                 static_cast<qsizetype>(records.Count()) * 12);
    AdviseHugePages(text.constData(), static_cast<std::size_t>(text.capacity()) * 2);
    std::vector<TRecord> lines;
    lines.reserve(records.Count());
    AdviseHugePages(lines.data(), lines.capacity() * sizeof(TRecord));
    std::u16string number;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const qsizetype start = text.size();
        text += records.Name(i);
        text += QLatin1Char('\t');
        number.clear();
        AppendGeneralNumber(number, records.records[i].mw);
        text += QStringView(number);
        lines.push_back({start, text.size() - start, 0});
        text += QLatin1String("\r\n");
    }
    const QStringView all = text;
    const auto lineLess = [&](const TRecord& a, const TRecord& b) {
        return comparison.Less(all.sliced(a.offset, a.length), all.sliced(b.offset, b.length));
    };
    if (!std::is_sorted(lines.begin(), lines.end(), lineLess)) {
        std::stable_sort(lines.begin(), lines.end(), lineLess);
        QString sorted;
        sorted.reserve(text.size());
        for (const TRecord& line : lines) {
            sorted += all.sliced(line.offset, line.length);
            sorted += QLatin1String("\r\n");
        }
        text = std::move(sorted);
    }
    if (!codec.IsUtf8()) {
        if (auto bytes = codec.Encode(text)) {
            return *bytes;
        }
        // A name the code set cannot hold would be lost; UTF-8 with its mark keeps it.
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace brelvix
