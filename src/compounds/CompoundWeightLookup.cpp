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

// Answers a question for a compound's weight by name from a session's table, or says in English
// why the file gives none. WeightOf is the way in: its first call runs Load, then it looks among
// the names answered before, at a kept load error, and last in the table through LookUpWeight,
// which gathers similar names on a miss. A load error stays in error_ and goes into later answers
// without another attempt. Found weights stay in a map, while answers without a weight share one
// member that the next new name overwrites.
constexpr int kCloseNameCount = 5;

// Edit distance between the case-folded texts.
int EditDistance(const QString& a, const QString& b) {
    // Two rows of the distance table are enough: previous[j] is the cost of turning the first i
    // characters of a into the first j of b, with place 0 for the empty beginning. For "ab" and
    // "b" the rows go {0, 1}, {1, 1}, {2, 1}, which gives 1.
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
    // The swap has left the last finished row here; for an empty a it is still the starting row,
    // so the result is b's length.
    return previous.back();
}

// Names that hold the typed text first ("DTT" finds "Dithiothreitol (DTT)"), then the rest,
// each by edit distance.
QStringList CloseNames(const TCompoundTable& table, QStringView name) {
    const QString wanted = name.toString().toCaseFolded();
    std::vector<std::tuple<bool, int, int>> distances; // not holding it, distance, position
    for (int i = 0; i < table.Count(); ++i) {
        const QString candidate = table.At(i).name.toCaseFolded();
        // The test is negated because false sorts before true, which puts the names that hold the
        // text first. The position comes last, so equal distances keep the table's order.
        distances.emplace_back(!candidate.contains(wanted), EditDistance(wanted, candidate), i);
    }
    const auto count = std::min<std::size_t>(kCloseNameCount, distances.size());
    // Only the places that are returned need sorting; a table with fewer entries than the limit
    // gives them all.
    std::partial_sort(distances.begin(), distances.begin() + static_cast<long>(count),
                      distances.end());
    QStringList names;
    for (std::size_t i = 0; i < count; ++i) {
        names << table.At(std::get<2>(distances[i])).name;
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
    // Opening a directory for reading succeeds on POSIX systems, so only its status shows that it
    // is no file.
    if (statusRead && S_ISDIR(status.st_mode)) {
        return SystemErrorDescription(EISDIR);
    }
    if (statusRead && !S_ISREG(status.st_mode)) {
        return QStringLiteral("not a regular file");
    }
    // A failed fstat also ends here with an empty reason, which leaves the verdict to the load.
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
    if (dynamic_cast<const TEncodingError*>(&error)) {
        return InFile(path) + u" does not decode in its encoding";
    }
    if (const auto* file = dynamic_cast<const TFileOpenError*>(&error)) {
        return u"cannot read " + InFile(path) + u": " + file->Reason().toStdU16String();
    }
    return u"cannot read " + InFile(path) + u" (" + error.Message() + u")";
}

} // namespace

TWeightLookup LookUpWeight(const TCompoundTable& table, QStringView name) {
    // Exact spelling goes first, so that an earlier entry that merely compares equal does not hide
    // the one asked for.
    if (const auto position = table.FindExact(name)) {
        return {table.At(*position).mw, {}};
    }
    for (const TCompound& compound : table.Entries()) {
        if (table.Comparison().Equal(compound.name, name)) {
            return {compound.mw, {}};
        }
    }
    return {std::nullopt, CloseNames(table, name)};
}

TCompoundWeightFile::TCompoundWeightFile(TCompoundFileSession& session) : session_(session) {}

std::u16string TCompoundWeightFile::ReadError() {
    try {
        session_.Prepare();
    } catch (const TFileCreateError& e) {
        return u"cannot make the folder for the compound file " + e.Path().toStdU16String() +
               u": " + e.Reason().toStdU16String();
    }
    const QString reason = TrimSystemDescription(UnreadableReason(session_.Path()));
    if (reason.isEmpty()) {
        return {};
    }
    return u"cannot read " + InFile(session_.Path()) + u": " + reason.toStdU16String();
}

void TCompoundWeightFile::Load() {
    // Set before anything can fail, so that a batch of names tries an unreadable file once, not
    // once for each name.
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
    // Cleared first, so that no close names or error of the last answer remain.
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
        // Read back from the text, so that this weight agrees with weightText; storedWeight keeps
        // the table's own number.
        found.weight = ParseLenientNumber(found.weightText);
        found.file = notFound_.file;
        // References to elements of an unordered_map survive later insertions, so this answer is
        // not moved when more names are added.
        return found_.emplace(name, std::move(found)).first->second;
    }
    for (const QString& close : lookup.closeNames) {
        notFound_.closeNames.push_back(close.toStdU16String());
    }
    return notFound_;
}

} // namespace brelvix
