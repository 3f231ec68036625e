// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Any bytes as a compound file: the load either fills a table or throws one of the file's
// errors; a loaded table saved and loaded again is the same table, and saving it again
// writes the same bytes. The length's parity picks the locale's code set, so that
// seeds are whole files.
#include "compounds/CompoundTable.h"
#include "compounds/CompoundText.h"
#include "conversion/NumberErrors.h"
#include "conversion/NumberText.h"

#include "FuzzText.h"

#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <utility>

using namespace brelvix;

namespace {

std::vector<TCompound> Load(const QByteArray& bytes, const TTextComparison& comparison,
                            const TLocaleCodec& codec) {
    TCompoundRecords records = ParseCompoundText(DecodeCompoundText(bytes, codec), comparison);
    SortByName(records, comparison);
    return EntriesOf(records);
}

QByteArray Save(const std::vector<TCompound>& entries, const TTextComparison& comparison,
                const TLocaleCodec& codec) {
    return EncodeCompoundFile(RecordsOf(entries), comparison, codec);
}

// The table as a file can hold it. A lone surrogate, which only a broken UTF-16 file holds,
// has no encoding and is written as "?", which may move its name in the name order.
std::vector<TCompound> Writable(std::vector<TCompound> entries, const TTextComparison& comparison) {
    for (TCompound& compound : entries) {
        // A name may start with U+FEFF, which is text here, not a byte-order mark.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        compound.name = decoder.decode(compound.name.toUtf8());
    }
    TCompoundRecords records = RecordsOf(entries);
    SortByName(records, comparison);
    return EntriesOf(records);
}

// The same entries in the same name order. Entries whose names compare equal may change
// places: the file orders them by whole line, and a line without a TAB comes back with one.
// Weights are kept to the 15 digits they are written with.
bool SameTable(const std::vector<TCompound>& a, const std::vector<TCompound>& b,
               const TTextComparison& comparison) {
    if (a.size() != b.size()) {
        return false;
    }
    auto entries = [](const std::vector<TCompound>& table) {
        std::vector<std::pair<QString, QString>> result;
        for (const TCompound& compound : table) {
            result.emplace_back(compound.name,
                                QString::fromStdU16String(FormatGeneralNumber(compound.mw)));
        }
        std::sort(result.begin(), result.end());
        return result;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!comparison.Equal(a[i].name, b[i].name)) {
            return false;
        }
    }
    return entries(a) == entries(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TTextComparison comparison{QLocale(QLocale::German, QLocale::Germany)};
    static const TLocaleCodec utf8("UTF-8");
    static const TLocaleCodec latin1("ISO-8859-1");
    const TLocaleCodec& codec = size % 2 ? latin1 : utf8;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    std::vector<TCompound> first;
    try {
        first = Load(bytes, comparison, codec);
    } catch (const TProgramError&) {
        return 0; // a rejected file: the error the user sees
    }
    const QByteArray saved = Save(first, comparison, codec);
    const std::vector<TCompound> second = Load(saved, comparison, codec);
    const std::vector<TCompound> writable = Writable(first, comparison);
    if (!SameTable(writable, second, comparison)) {
        fuzz::Fail("a saved table loads as a different table");
    }
    // A file the program wrote saves back to the same bytes; a name that had to change on the
    // way out may first move once.
    const QByteArray resaved = Save(second, comparison, codec);
    if (writable == first ? resaved != saved
                          : Save(Load(resaved, comparison, codec), comparison, codec) != resaved) {
        fuzz::Fail("saving a table twice writes different bytes");
    }
    return 0;
}
