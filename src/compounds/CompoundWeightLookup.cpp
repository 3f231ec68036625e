// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundWeightLookup.h"

#include "compounds/FileErrors.h"
#include "compounds/QtText.h"
#include "compounds/WeightText.h"
#include "conversion/NumberText.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace brelvix {

namespace {

constexpr std::size_t kCloseNameCount = 5;
// A name longer or shorter than the typed text by more than this is no close name, so that a
// planted line of a thousand million characters is neither searched nor measured.
constexpr qsizetype kFarLength = 1024;

// Edit distance between the case-folded texts.
int EditDistance(const QString& a, const QString& b) {
    std::vector<int> previous(static_cast<std::size_t>(b.size()) + 1);
    std::vector<int> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j) {
        previous[j] = static_cast<int>(j);
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        current[0] = static_cast<int>(i + 1);
        for (qsizetype j = 0; j < b.size(); ++j) {
            const int substitution = previous[j] + (a[i] == b[j] ? 0 : 1);
            current[j + 1] = std::min({previous[j + 1] + 1, current[j] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous.back();
}

// Names that hold the typed text first ("DTT" finds "Dithiothreitol (DTT)"), then the rest,
// each by edit distance; never an empty name, which says nothing. The best few are kept as
// the table is walked once.
QStringList CloseNames(const TCompoundTable& table, QStringView name) {
    const QString wanted = name.toString().toCaseFolded();
    using TRank = std::tuple<bool, int, int>; // not holding it, distance, position
    std::vector<TRank> best;
    best.reserve(kCloseNameCount + 1);
    for (int i = 0; i < table.Count(); ++i) {
        const QStringView candidate = table.NameAt(i);
        if (candidate.isEmpty()) {
            continue;
        }
        if (std::abs(candidate.size() - wanted.size()) > kFarLength) {
            continue;
        }
        const QString folded = candidate.toString().toCaseFolded();
        const TRank rank{!folded.contains(wanted), EditDistance(wanted, folded), i};
        if (best.size() == kCloseNameCount && !(rank < best.back())) {
            continue;
        }
        best.insert(std::upper_bound(best.begin(), best.end(), rank), rank);
        if (best.size() > kCloseNameCount) {
            best.pop_back();
        }
    }
    QStringList names;
    for (const TRank& rank : best) {
        names << table.NameAt(std::get<2>(rank)).toString();
    }
    return names;
}

// Why the file cannot be read as a compound file, with the system's reason; empty if it can.
// Opened without blocking, so that a FIFO in its place does not hang the tool.
QString UnreadableReason(const QString& path) {
    errno = 0;
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return SystemErrorDescription(errno, QStringLiteral("cannot be opened"));
    }
    struct stat status {};
    const bool statusRead = ::fstat(descriptor, &status) == 0;
    ::close(descriptor);
    if (statusRead && S_ISDIR(status.st_mode)) {
        return SystemErrorDescription(EISDIR);
    }
    if (statusRead && !S_ISREG(status.st_mode)) {
        return QStringLiteral("not a regular file");
    }
    return QString();
}

std::u16string InFile(const QString& path) {
    return u"the compound file " + std::u16string(ToU16View(path));
}

// The load's error in English, with the file, and for a weight its line and text.
std::u16string LoadErrorText(const QString& path, const TProgramError& error) {
    if (const auto* line = dynamic_cast<const TWeightLineError*>(&error)) {
        return InFile(path) + u", line " + QString::number(line->LineNumber()).toStdU16String() +
               u": the weight '" + line->WeightText().toStdU16String() +
               (line->TooLarge() ? u"' is beyond the range of a double" : u"' is not a number");
    }
    if (const auto* encoding = dynamic_cast<const TEncodingError*>(&error)) {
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

} // namespace

TWeightLookup LookUpWeight(const TCompoundTable& table, QStringView name) {
    if (const auto position = table.FindExact(name)) {
        return {table.WeightAt(*position), {}};
    }
    // The names that compare equal lie side by side in name order; the first of them.
    if (const auto [first, last] = table.EqualRange(name); first < last) {
        return {table.WeightAt(first), {}};
    }
    return {std::nullopt, CloseNames(table, name)};
}

TCompoundWeightFile::TCompoundWeightFile(TCompoundFileSession& session) : session_(session) {}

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

const TCompoundWeight& TCompoundWeightFile::WeightOf(std::u16string_view name) {
    if (!asked_) {
        Load();
    }
    if (const auto known = found_.find(name); known != found_.end()) {
        return known->second;
    }
    notFound_ = TCompoundWeight();
    notFound_.file = ToU16View(session_.Path());
    if (!error_.empty()) {
        notFound_.fileError = error_;
        return notFound_;
    }
    const TWeightLookup lookup = LookUpWeight(session_.Table(), ToQString(name));
    if (lookup.mw) {
        TCompoundWeight found;
        found.storedWeight = lookup.mw;
        found.weightText = StoredWeightText(*lookup.mw);
        found.weight = ParseLenientNumber(found.weightText);
        found.file = notFound_.file;
        return found_.emplace(name, std::move(found)).first->second;
    }
    for (const QString& close : lookup.closeNames) {
        notFound_.closeNames.push_back(close.toStdU16String());
    }
    return notFound_;
}

} // namespace brelvix
