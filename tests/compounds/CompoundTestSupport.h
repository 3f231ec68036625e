#pragma once

#include "compounds/CompoundTable.h"

#include <QString>
#include <ostream>

namespace brelvix {

inline void PrintTo(const TCompound& compound, std::ostream* os) {
    *os << "{\"" << compound.name.toStdString() << "\", " << compound.mw << "}";
}

} // namespace brelvix

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
