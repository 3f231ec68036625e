// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/TextComparison.h"

namespace brelvix {

namespace {

// The plain C and POSIX locales have no collation of their own, and QCollator compares
// code points there ("Äpfel" behind "Zinc"). The comparison stays linguistic: those
// locales take the language-neutral root order, which English uses untailored.
QLocale LocaleForCollation(const QLocale& locale) {
    if (locale.language() == QLocale::C) {
        return QLocale(QLocale::English, QLocale::UnitedStates);
    }
    return locale;
}

} // namespace

TTextComparison::TTextComparison() : TTextComparison(QLocale::system()) {}

TTextComparison::TTextComparison(const QLocale& locale) : collator_(LocaleForCollation(locale)) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(false);
    collator_.setIgnorePunctuation(false);
}

} // namespace brelvix
