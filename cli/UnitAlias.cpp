/*
 * Maps a typed unit to the spelling used in the unit catalogues, trying the text itself, then a
 * leading blank, then a micro sign for "u".
 */
#include "cli/UnitAlias.h"

#include "conversion/UnitCatalogue.h"

#include <algorithm>

namespace brelvix::cli {

namespace {

bool IsCatalogueUnit(std::u16string_view unit) {
    for (const TUnitCatalogue* catalogue : {&CompoundCatalogue(), &NucleicAcidCatalogue()}) {
        if (std::find(catalogue->units.begin(), catalogue->units.end(), unit) !=
            catalogue->units.end()) {
            return true;
        }
    }
    return false;
}

} // namespace

std::u16string ResolveUnitAlias(std::u16string_view typed) {
    // An exact match comes first; returning an empty text here also makes front() below valid.
    if (IsCatalogueUnit(typed) || typed.empty()) {
        return std::u16string(typed);
    }
    const std::u16string withBlank = u" " + std::u16string(typed);
    if (IsCatalogueUnit(withBlank)) {
        return withBlank;
    }
    if (typed.front() == u'u') {
        const std::u16string withMicroSign = u"µ" + std::u16string(typed.substr(1));
        if (IsCatalogueUnit(withMicroSign)) {
            return withMicroSign;
        }
    }
    return std::u16string(typed);
}

} // namespace brelvix::cli
