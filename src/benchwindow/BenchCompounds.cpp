// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchCompounds.h"

#include "compounds/FileErrors.h"
#include "compounds/WeightText.h"
#include "conversion/NumberText.h"
#include "qttext/QtText.h"

namespace brelvix {

namespace {

// The first entry equal to the name letter case aside: among those that begin with it,
// which the table finds at once, the first whose whole name compares equal.
std::optional<int> FindEqual(const TCompoundTable& table, QStringView name) {
    if (const auto exact = table.FindExact(name)) {
        return exact;
    }
    const auto first = table.FindBeginning(name.toString());
    if (!first) {
        return std::nullopt;
    }
    for (int position = *first; position < table.Count(); ++position) {
        const QStringView candidate = table.NameAt(position);
        if (!candidate.startsWith(name, Qt::CaseInsensitive)) {
            break;
        }
        if (table.Comparison().Equal(candidate, name)) {
            return position;
        }
    }
    return std::nullopt;
}

QString ErrorText(const TProgramError& error) {
    return ToQString(error.Message());
}

} // namespace

TBenchCompounds::TBenchCompounds(TCompoundFilePlace place)
    : place_(place), session_(std::move(place)) {}

void TBenchCompounds::Open() {
    try {
        session_.Open();
        loadError_.clear();
    } catch (const TProgramError& error) {
        loadError_ = ErrorText(error);
    }
}

const TCompoundWeight& TBenchCompounds::WeightOf(std::u16string_view name) {
    answer_ = TCompoundWeight();
    answer_.file = ToU16View(session_.Path());
    if (!loadError_.isEmpty()) {
        answer_.fileError =
            u"cannot read the compound file " + answer_.file + u": " + loadError_.toStdU16String();
        return answer_;
    }
    if (const auto position = FindEqual(session_.Table(), ToQString(name))) {
        const double mw = session_.Table().WeightAt(*position);
        answer_.storedWeight = mw;
        answer_.weightText = StoredWeightText(mw);
        answer_.weight = ParseLenientNumber(answer_.weightText);
    }
    return answer_;
}

TBenchCompounds::TAddition TBenchCompounds::Add(const QString& name, double mw) {
    if (name.trimmed().isEmpty()) {
        return {false, QStringLiteral("Type a name for the new compound.")};
    }
    if (name.contains(QLatin1Char('\t')) || name.contains(QLatin1Char('\n')) ||
        name.contains(QLatin1Char('\r'))) {
        return {false, QStringLiteral("A compound name holds no tabs or line breaks.")};
    }
    try {
        // The file as it is now, not as this window loaded it, so that the save adds this
        // compound to whatever others saved since.
        TCompoundFileSession file(place_);
        file.Open();
        if (file.Table().FindExact(name)) {
            return {false, QStringLiteral("'%1' is already in the compound file.").arg(name)};
        }
        file.Table().Insert({name, mw});
        file.Save();
    } catch (const TProgramError& error) {
        return {false, ErrorText(error)};
    }
    if (loadError_.isEmpty() && !session_.Table().FindExact(name)) {
        session_.Table().Insert({name, mw});
    }
    emit compoundAdded();
    return {true, QStringLiteral("'%1' added to the compound file with %2 g/mol.")
                      .arg(name, ToQString(FormatGeneralNumber(mw)))};
}

} // namespace brelvix
