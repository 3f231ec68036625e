// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QCollator>
#include <QStringView>

namespace brelvix {

// The one comparison of names and file lines: locale-aware and case-insensitive for the
// user's locale. Texts that differ only in letter case compare equal.
class TTextComparison {
public:
    TTextComparison();
    explicit TTextComparison(const QLocale& locale);

    // Negative, zero or positive, as a is less than, equal to or greater than b.
    // Equal texts are equal without asking the collator: a file of many equal lines (empty
    // ones, say) is found in order at the cost of a memory comparison each.
    int Compare(QStringView a, QStringView b) const { return a == b ? 0 : collator_.compare(a, b); }
    bool Less(QStringView a, QStringView b) const { return Compare(a, b) < 0; }
    bool Equal(QStringView a, QStringView b) const { return Compare(a, b) == 0; }
    // The same comparison for another thread, which must not share this one's collator.
    TTextComparison Twin() const { return TTextComparison(collator_.locale()); }
    // The locale whose collation this is (the C locale's stand-in for the C locale).
    QLocale CollationLocale() const { return collator_.locale(); }

private:
    // Sort keys disagree with compare() for case-insensitivity in the C locale, so every
    // sort goes through compare().
    QCollator collator_;
};

} // namespace brelvix
