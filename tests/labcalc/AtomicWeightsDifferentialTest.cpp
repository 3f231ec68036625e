// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Our table against the atomic weights of Debian's bodr data, an older edition. They must
// agree to half a unit in the fifth significant figure, except where the standard weight or
// the longest-lived isotope was revised between the two editions.
#include "conversion/Utf8.h"
#include "labcalc/AtomicWeights.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

using namespace brelvix;

namespace {

// The text of the element after `key` up to the next "<", or empty.
std::string ValueAfter(const std::string& atom, const std::string& key) {
    const std::size_t at = atom.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t start = atom.find('>', at) + 1;
    return atom.substr(start, atom.find('<', start) - start);
}

// Atomic number -> bodr's "bo:mass".
std::map<int, double> ReadBodrMasses(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string xml = text.str();
    std::map<int, double> masses;
    for (std::size_t at = xml.find("<atom "); at != std::string::npos;
         at = xml.find("<atom ", at + 1)) {
        const std::string atom = xml.substr(at, xml.find("</atom>", at) - at);
        const std::string number = ValueAfter(atom, "dictRef=\"bo:atomicNumber\"");
        const std::string mass = ValueAfter(atom, "dictRef=\"bo:mass\"");
        // from_chars: the tests also run under a German locale.
        int n = 0;
        double m = 0;
        if (std::from_chars(number.data(), number.data() + number.size(), n).ec == std::errc() &&
            std::from_chars(mass.data(), mass.data() + mass.size(), m).ec == std::errc()) {
            masses[n] = m;
        }
    }
    return masses;
}

// Revisions between bodr's edition and 2021: how far the two may differ.
const std::map<int, double> kRevised = {
    {18, 0.0021}, // Ar: 39.948 became the interval [39.792, 39.963], conventional 39.95
    {34, 0.0111}, // Se: 78.96 became 78.971 (2013)
    {42, 0.0101}, // Mo: 95.96 became 95.95 (2013)
    // Longer-lived isotopes found or confirmed since: Lr 266, Db 268, Sg 269, Mt 278,
    // Nh 286, Mc 290; Hs 269 where bodr has the unconfirmed 277.
    {103, 4},
    {105, 2},
    {106, 2},
    {108, 8},
    {109, 2},
    {113, 1},
    {115, 1},
};

TEST(AtomicWeightsDifferential, AgreeWithBodrWithinTheRevisions) {
    const std::map<int, double> bodr = ReadBodrMasses(BRELVIX_BODR_ELEMENTS);
    ASSERT_GE(bodr.size(), 110u) << "bodr's elements.xml not found or not readable at "
                                 << BRELVIX_BODR_ELEMENTS << " (scripts/install-deps)";
    int compared = 0;
    for (const TAtomicWeight& element : AtomicWeights()) {
        const auto theirs = bodr.find(element.atomicNumber);
        if (theirs == bodr.end()) {
            continue; // elements named after bodr's edition
        }
        const auto revised = kRevised.find(element.atomicNumber);
        const double halfUnit =
            element.source == TWeightSource::MassNumber
                ? 0
                : 0.5 * std::pow(10.0, std::floor(std::log10(element.weight)) - 4);
        const double tolerance = revised != kRevised.end() ? revised->second : halfUnit * 1.000001;
        EXPECT_LE(std::fabs(element.weight - theirs->second), tolerance)
            << ToUtf8(element.symbol) << ": " << element.weight << " against bodr's "
            << theirs->second;
        if (element.source == TWeightSource::MassNumber) {
            EXPECT_EQ(element.weight, std::round(element.weight)) << ToUtf8(element.symbol);
        }
        ++compared;
    }
    EXPECT_GE(compared, 110);
}

} // namespace
