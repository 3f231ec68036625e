// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundWeightLookup.h"

#include "compounds/CompoundText.h"
#include "compounds/FileErrors.h"
#include "compounds/WeightText.h"
#include "conversion/NumberText.h"
#include "qttext/QtText.h"

#include "platform/FileHandle.h"
#include "platform/FileStatus.h"

#include <QFile>
#include <cerrno>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace brelvix {

namespace {

// Looks up the weight stored for a compound name and puts failures on the way into English text.
// TCompoundWeightFile::WeightOf loads the session's file on its first call, and the error or the
// table from that load serves the later calls. Each name not yet cached goes through LookUpWeight,
// which yields one weight, a list of conflicting entries, or close names. Weights that are found
// stay in found_, while the other answers share notFound_.
constexpr int kCloseNameCount = 5;

// Why the file cannot be read as a compound file, with the system's reason; empty if it can.
// Opened without blocking, so that a FIFO in its place does not hang the tool.
QString UnreadableReason(const QString& path) {
    int descriptor = -1;
    if (const int error = platform::OpenWithoutBlocking(QFile::encodeName(path), descriptor)) {
        return SystemErrorDescription(error, QStringLiteral("cannot be opened"));
    }
    platform::TFileStatus status;
    // The status is asked of the open descriptor, not of the path, so it describes the very file
    // that was opened even if the path is replaced meanwhile. The descriptor is closed before the
    // checks, so none of the returns below leaks it.
    const bool statusRead = platform::HandleStatusOf(descriptor, status) == 0;
    platform::Close(descriptor);
    // A folder can often be opened for reading, so a successful open proves little. When the
    // status could not be read, both checks are passed over and the reason stays empty.
    if (statusRead && status.kind == platform::TFileKind::Folder) {
        return SystemErrorDescription(EISDIR);
    }
    if (statusRead && status.kind != platform::TFileKind::Regular) {
        return QStringLiteral("not a regular file");
    }
    return QString();
}

std::u16string InFile(const QString& path) {
    return u"the compound file " + std::u16string(ToU16View(path));
}

// The load's error in English, with the file, and for a weight its line and text.
std::u16string LoadErrorText(const QString& path, const TProgramError& error) {
    // Each pointer cast gives null when the error is of another type, so the tests fall through to
    // the general message at the end.
    if (const auto* line = dynamic_cast<const TWeightLineError*>(&error)) {
        return InFile(path) + u", line " + QString::number(line->LineNumber()).toStdU16String() +
               u": the weight '" + line->WeightText().toStdU16String() +
               (line->TooLarge() ? u"' is beyond the range of a double" : u"' is not a number");
    }
    if (const auto* encoding = dynamic_cast<const TEncodingError*>(&error)) {
        // DecodeUnmarkedUtf8 gives a line, counted from 1, when a file mixes UTF-8 with other
        // bytes; an odd number of UTF-16 bytes, for one, throws without a line and gets the plain
        // text below.
        if (encoding->LineNumber() > 0) {
            return InFile(path) + u", line " +
                   QString::number(encoding->LineNumber()).toStdU16String() +
                   u": a byte that is not UTF-8 in a file that holds UTF-8 elsewhere; a file "
                   u"of mixed encodings is not read";
        }
        return InFile(path) + u" does not decode in its encoding";
    }
    if (const auto* tooLarge = dynamic_cast<const TFileTooLargeError*>(&error)) {
        return u"cannot read " + InFile(path) + u": the file is too large to load (" +
               QString::number(tooLarge->Size()).toStdU16String() +
               u" bytes) in the memory left, or holds more lines than a table can";
    }
    if (const auto* file = dynamic_cast<const TFileOpenError*>(&error)) {
        return u"cannot read " + InFile(path) + u": " + file->Reason().toStdU16String();
    }
    return u"cannot read " + InFile(path) + u" (" + error.Message() + u")";
}

// "the compound file F holds 'Dup' more than once with different weights: line 1 (10
// g/mol), line 2 (20 g/mol)".
std::u16string ConflictText(const QString& path, std::u16string_view name,
                            const std::vector<std::pair<long, double>>& conflicting) {
    std::u16string text = InFile(path) + u" holds '" + std::u16string(name) +
                          u"' more than once with different weights: ";
    for (std::size_t i = 0; i < conflicting.size(); ++i) {
        text += i == 0 ? u"" : u", ";
        const auto& [line, mw] = conflicting[i];
        text += line > 0 ? u"line " + QString::number(line).toStdU16String() : u"an added entry";
        text += u" (";
        AppendGeneralNumber(text, mw);
        text += u" g/mol)";
    }
    return text;
}

} // namespace

TWeightLookup LookUpWeight(const TCompoundTable& table, QStringView name,
                           const TCloseNameIndex& closeNames) {
    // The table is in name order: the entries equal to the name but for letter case lie side
    // by side, and the exact ones among them.
    const TCompoundRecords& records = table.Records();
    const TTextComparison& comparison = table.Comparison();
    const auto [first, last] = std::equal_range(
        records.records.begin(), records.records.end(), name, [&](const auto& a, const auto& b) {
            // equal_range calls this both as (record, name) and as (name, record), so the type of
            // the first argument decides which side is turned into text.
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, TCompoundRecords::TRecord>) {
                return comparison.Less(records.View(a), b);
            } else {
                return comparison.Less(a, records.View(b));
            }
        });
    std::vector<const TCompoundRecords::TRecord*> same;
    for (auto it = first; it != last; ++it) {
        // An exact spelling wins over the other letter cases. With 'Dup' at 10 and 'dup' at 20,
        // asking for 'dup' gives 20 without a conflict, while 'DUP' matches neither exactly, takes
        // both and reports a conflict.
        if (records.View(*it) == name) {
            same.push_back(&*it);
        }
    }
    if (same.empty()) {
        for (auto it = first; it != last; ++it) {
            same.push_back(&*it);
        }
    }
    if (same.empty()) {
        return {std::nullopt, closeNames.CloseNames(name, kCloseNameCount), {}};
    }
    TWeightLookup lookup;
    for (const TCompoundRecords::TRecord* record : same) {
        // Comparing with the first entry is enough to notice any difference. Once one differs, all
        // the entries are listed, also those that agree: 10, 10, 20 gives three. Duplicates of
        // equal weight are no conflict.
        if (record->mw != same.front()->mw) {
            for (const TCompoundRecords::TRecord* entry : same) {
                // Entries stored after the load have offsets at or beyond the end of the loaded
                // text, so they have no line number.
                const bool loaded = entry->offset < records.text.size();
                lookup.conflicting.emplace_back(
                    loaded ? LineNumberAt(records.text, entry->offset) : 0, entry->mw);
            }
            return lookup;
        }
    }
    lookup.mw = same.front()->mw;
    return lookup;
}

// The session is kept by reference and must outlive this object.
TCompoundWeightFile::TCompoundWeightFile(TCompoundFileSession& session) : session_(session) {}

// Empty when the file can be read. Prepare runs before the file is probed, since it may first have
// to make the folder or copy the starter database; exceptions other than the three caught here
// pass on to the caller.
std::u16string TCompoundWeightFile::ReadError() {
    try {
        session_.Prepare();
    } catch (const TSeedCopyError& e) {
        return u"cannot make the compound file " + e.Path().toStdU16String() +
               u" as a copy of the starter database " + e.Seed().toStdU16String() + u": " +
               e.Reason().toStdU16String();
    } catch (const TFileCreateError& e) {
        return u"cannot make the folder for the compound file " + e.Path().toStdU16String() +
               u": " + e.Reason().toStdU16String();
    } catch (const TFileOpenError& e) {
        return u"cannot use the folder " + e.Path().toStdU16String() + u" for the compound file: " +
               e.Reason().toStdU16String();
    }
    const QString reason = TrimSystemDescription(UnreadableReason(session_.Path()));
    if (reason.isEmpty()) {
        return {};
    }
    return u"cannot read " + InFile(session_.Path()) + u": " + reason.toStdU16String();
}

void TCompoundWeightFile::Load() {
    // Set before the attempt, so a failed load is not tried again: later names get the same
    // error_.
    asked_ = true;
    if (session_.IsLoaded()) {
        return;
    }
    error_ = ReadError();
    if (!error_.empty()) {
        return;
    }
    try {
        session_.Load();
    } catch (const TProgramError& e) {
        error_ = LoadErrorText(session_.Path(), e);
    }
}

// The reference for a name without a weight is to notFound_, which the next call not answered from
// found_ overwrites, even one that finds a weight. Copy what must last longer.
const TCompoundWeight& TCompoundWeightFile::WeightOf(std::u16string_view name) {
    if (!asked_) {
        Load();
    }
    if (const auto known = found_.find(name); known != found_.end()) {
        return known->second;
    }
    // Start from a blank answer, or the conflict or close names of an earlier name would show up
    // under this one.
    notFound_ = TCompoundWeight();
    notFound_.file = ToU16View(session_.Path());
    if (!error_.empty()) {
        notFound_.fileError = error_;
        return notFound_;
    }
    // Built once, and only behind the error check, because it needs a loaded table.
    if (!closeNames_) {
        closeNames_.emplace(session_.Table());
    }
    const TWeightLookup lookup = LookUpWeight(session_.Table(), ToQString(name), *closeNames_);
    if (lookup.mw) {
        TCompoundWeight found;
        found.storedWeight = lookup.mw;
        found.weightText = StoredWeightText(*lookup.mw);
        // The weight is read back from its text, so the two agree; storedWeight keeps the table's
        // own double.
        found.weight = ParseLenientNumber(found.weightText);
        found.file = notFound_.file;
        return found_.emplace(name, std::move(found)).first->second;
    }
    if (!lookup.conflicting.empty()) {
        notFound_.conflict = ConflictText(session_.Path(), name, lookup.conflicting);
        return notFound_;
    }
    for (const QString& close : lookup.closeNames) {
        notFound_.closeNames.push_back(close.toStdU16String());
    }
    return notFound_;
}

} // namespace brelvix
