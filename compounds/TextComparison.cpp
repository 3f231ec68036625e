/*
 * Compares text by a locale's rules, ignoring case but not punctuation; digits count as
 * characters, so "10" sorts before "9".
 */
#include "compounds/TextComparison.h"

namespace brelvix {

TTextComparison::TTextComparison() : TTextComparison(QLocale::system()) {}

TTextComparison::TTextComparison(const QLocale& locale) : collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(false);
    collator_.setIgnorePunctuation(false);
}

} // namespace brelvix
