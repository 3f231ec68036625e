// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/AtomicWeights.h"

#include <array>

namespace brelvix {

namespace {

// Keeps the chemical elements as constant tables and finds them by symbol or by atomic number.
// FindFormulaSymbol asks FindElement first and then tries the hydrogen isotopes, which have a
// table of their own and so never appear in AtomicWeights. The names form a further array that is
// tied to the weights by position alone. All of it is constant data with static storage, so the
// pointers, views and span handed out stay valid while the program runs, and threads may read them
// without a lock.
constexpr auto S = TWeightSource::Standard;
// In a table row the quoted letter is the symbol and the bare one the source: carbon's row holds
// both u"C" and C.
constexpr auto C = TWeightSource::Conventional;
// Rows with this mark hold a whole mass number, such as 97 for technetium, so their weight is
// coarser than the five figures of the others.
constexpr auto A = TWeightSource::MassNumber;

// IUPAC/CIAAW standard atomic weights 2021 (T. Prohaska et al., Pure Appl. Chem. 94 (2022)
// 573-600), abridged to five significant figures as in the IUPAC table "Abridged standard
// atomic weights" (CIAAW, ciaaw.org/abridged-atomic-weights.htm). Elements whose standard
// weight is an interval carry the table's conventional value. Elements without a standard
// weight carry the mass number of their longest-lived known isotope.
constexpr std::array<TAtomicWeight, 118> kAtomicWeights = {{
    {1, u"H", 1.0080, C},   {2, u"He", 4.0026, S},  {3, u"Li", 6.94, C},    {4, u"Be", 9.0122, S},
    {5, u"B", 10.81, C},    {6, u"C", 12.011, C},   {7, u"N", 14.007, C},   {8, u"O", 15.999, C},
    {9, u"F", 18.998, S},   {10, u"Ne", 20.180, S}, {11, u"Na", 22.990, S}, {12, u"Mg", 24.305, C},
    {13, u"Al", 26.982, S}, {14, u"Si", 28.085, C}, {15, u"P", 30.974, S},  {16, u"S", 32.06, C},
    {17, u"Cl", 35.45, C},  {18, u"Ar", 39.95, C},  {19, u"K", 39.098, S},  {20, u"Ca", 40.078, S},
    {21, u"Sc", 44.956, S}, {22, u"Ti", 47.867, S}, {23, u"V", 50.942, S},  {24, u"Cr", 51.996, S},
    {25, u"Mn", 54.938, S}, {26, u"Fe", 55.845, S}, {27, u"Co", 58.933, S}, {28, u"Ni", 58.693, S},
    {29, u"Cu", 63.546, S}, {30, u"Zn", 65.38, S},  {31, u"Ga", 69.723, S}, {32, u"Ge", 72.630, S},
    {33, u"As", 74.922, S}, {34, u"Se", 78.971, S}, {35, u"Br", 79.904, C}, {36, u"Kr", 83.798, S},
    {37, u"Rb", 85.468, S}, {38, u"Sr", 87.62, S},  {39, u"Y", 88.906, S},  {40, u"Zr", 91.224, S},
    {41, u"Nb", 92.906, S}, {42, u"Mo", 95.95, S},  {43, u"Tc", 97, A},     {44, u"Ru", 101.07, S},
    {45, u"Rh", 102.91, S}, {46, u"Pd", 106.42, S}, {47, u"Ag", 107.87, S}, {48, u"Cd", 112.41, S},
    {49, u"In", 114.82, S}, {50, u"Sn", 118.71, S}, {51, u"Sb", 121.76, S}, {52, u"Te", 127.60, S},
    {53, u"I", 126.90, S},  {54, u"Xe", 131.29, S}, {55, u"Cs", 132.91, S}, {56, u"Ba", 137.33, S},
    {57, u"La", 138.91, S}, {58, u"Ce", 140.12, S}, {59, u"Pr", 140.91, S}, {60, u"Nd", 144.24, S},
    {61, u"Pm", 145, A},    {62, u"Sm", 150.36, S}, {63, u"Eu", 151.96, S}, {64, u"Gd", 157.25, S},
    {65, u"Tb", 158.93, S}, {66, u"Dy", 162.50, S}, {67, u"Ho", 164.93, S}, {68, u"Er", 167.26, S},
    {69, u"Tm", 168.93, S}, {70, u"Yb", 173.05, S}, {71, u"Lu", 174.97, S}, {72, u"Hf", 178.49, S},
    {73, u"Ta", 180.95, S}, {74, u"W", 183.84, S},  {75, u"Re", 186.21, S}, {76, u"Os", 190.23, S},
    {77, u"Ir", 192.22, S}, {78, u"Pt", 195.08, S}, {79, u"Au", 196.97, S}, {80, u"Hg", 200.59, S},
    {81, u"Tl", 204.38, C}, {82, u"Pb", 207.2, C},  {83, u"Bi", 208.98, S}, {84, u"Po", 209, A},
    {85, u"At", 210, A},    {86, u"Rn", 222, A},    {87, u"Fr", 223, A},    {88, u"Ra", 226, A},
    {89, u"Ac", 227, A},    {90, u"Th", 232.04, S}, {91, u"Pa", 231.04, S}, {92, u"U", 238.03, S},
    {93, u"Np", 237, A},    {94, u"Pu", 244, A},    {95, u"Am", 243, A},    {96, u"Cm", 247, A},
    {97, u"Bk", 247, A},    {98, u"Cf", 251, A},    {99, u"Es", 252, A},    {100, u"Fm", 257, A},
    {101, u"Md", 258, A},   {102, u"No", 259, A},   {103, u"Lr", 266, A},   {104, u"Rf", 267, A},
    {105, u"Db", 268, A},   {106, u"Sg", 269, A},   {107, u"Bh", 270, A},   {108, u"Hs", 269, A},
    {109, u"Mt", 278, A},   {110, u"Ds", 281, A},   {111, u"Rg", 282, A},   {112, u"Cn", 285, A},
    {113, u"Nh", 286, A},   {114, u"Fl", 289, A},   {115, u"Mc", 290, A},   {116, u"Lv", 293, A},
    {117, u"Ts", 294, A},   {118, u"Og", 294, A},
}};

// IUPAC's English names, in order of atomic number.
constexpr std::array<std::u16string_view, 118> kElementNames = {
    u"hydrogen",     u"helium",      u"lithium",     u"beryllium",     u"boron",
    u"carbon",       u"nitrogen",    u"oxygen",      u"fluorine",      u"neon",
    u"sodium",       u"magnesium",   u"aluminium",   u"silicon",       u"phosphorus",
    u"sulfur",       u"chlorine",    u"argon",       u"potassium",     u"calcium",
    u"scandium",     u"titanium",    u"vanadium",    u"chromium",      u"manganese",
    u"iron",         u"cobalt",      u"nickel",      u"copper",        u"zinc",
    u"gallium",      u"germanium",   u"arsenic",     u"selenium",      u"bromine",
    u"krypton",      u"rubidium",    u"strontium",   u"yttrium",       u"zirconium",
    u"niobium",      u"molybdenum",  u"technetium",  u"ruthenium",     u"rhodium",
    u"palladium",    u"silver",      u"cadmium",     u"indium",        u"tin",
    u"antimony",     u"tellurium",   u"iodine",      u"xenon",         u"caesium",
    u"barium",       u"lanthanum",   u"cerium",      u"praseodymium",  u"neodymium",
    u"promethium",   u"samarium",    u"europium",    u"gadolinium",    u"terbium",
    u"dysprosium",   u"holmium",     u"erbium",      u"thulium",       u"ytterbium",
    u"lutetium",     u"hafnium",     u"tantalum",    u"tungsten",      u"rhenium",
    u"osmium",       u"iridium",     u"platinum",    u"gold",          u"mercury",
    u"thallium",     u"lead",        u"bismuth",     u"polonium",      u"astatine",
    u"radon",        u"francium",    u"radium",      u"actinium",      u"thorium",
    u"protactinium", u"uranium",     u"neptunium",   u"plutonium",     u"americium",
    u"curium",       u"berkelium",   u"californium", u"einsteinium",   u"fermium",
    u"mendelevium",  u"nobelium",    u"lawrencium",  u"rutherfordium", u"dubnium",
    u"seaborgium",   u"bohrium",     u"hassium",     u"meitnerium",    u"darmstadtium",
    u"roentgenium",  u"copernicium", u"nihonium",    u"flerovium",     u"moscovium",
    u"livermorium",  u"tennessine",  u"oganesson",
};

// The heavy hydrogen isotopes by the symbols chemists write for them (D2O, CDCl3): the
// atomic masses of hydrogen-2 and hydrogen-3 in u.
constexpr std::array<TAtomicWeight, 2> kHydrogenIsotopes = {{
    {1, u"D", 2.01410177812, TWeightSource::Isotope},
    {1, u"T", 3.01604928, TWeightSource::Isotope},
}};

// Requires the row at index i to carry the number i + 1, from 1 at index 0 to 118 at index 117.
// Leaving out helium, for example, would put lithium's 3 at index 1, where 2 is expected. Symbols
// and weights are not compared with anything, so a slip in those goes unnoticed here.
constexpr bool NumberedInOrder() {
    for (std::size_t i = 0; i < kAtomicWeights.size(); ++i) {
        if (kAtomicWeights[i].atomicNumber != static_cast<int>(i) + 1) {
            return false;
        }
    }
    return true;
}
// Runs at compile time, so a misplaced row stops the build. It does not cover kElementNames, whose
// order must be kept by hand: a name that moves there is given to another element.
static_assert(NumberedInOrder(), "the table lists elements 1 to 118 in order");

} // namespace

// A view of the table itself, without a copy. The element with atomic number n stands at index n -
// 1, so iron, number 26, is at index 25.
std::span<const TAtomicWeight> AtomicWeights() {
    return kAtomicWeights;
}

// Matches the whole symbol with regard to case: "Co" finds cobalt, while "CO" and "co" find
// nothing. "D" and "T" also give null here, since they are not in this table.
const TAtomicWeight* FindElement(std::u16string_view symbol) {
    // The loop variable has to stay a reference. With a copy, the address returned below would
    // point to a local object that is gone after the return.
    for (const TAtomicWeight& element : kAtomicWeights) {
        if (element.symbol == symbol) {
            return &element;
        }
    }
    return nullptr;
}

// For input that may name isotopes, as in D2O. The entries for D and T carry atomic number 1 like
// hydrogen, so a caller that groups by number counts them together with H; the symbol, the weight
// and the source tell them apart.
const TAtomicWeight* FindFormulaSymbol(std::u16string_view symbol) {
    if (const TAtomicWeight* element = FindElement(symbol)) {
        return element;
    }
    // No element has the symbol D or T, so searching the elements first hides neither isotope.
    for (const TAtomicWeight& isotope : kHydrogenIsotopes) {
        if (isotope.symbol == symbol) {
            return &isotope;
        }
    }
    // An empty symbol ends here too, because no row in either table has one. Callers must test for
    // null before they read the weight.
    return nullptr;
}

// Number 26 reads index 25, "iron". For D and T, whose number is 1, the name is "hydrogen".
std::u16string_view ElementName(int atomicNumber) {
    // The range is tested before the subscript, which does no check of its own; 0, negative
    // numbers and 119 give an empty name. The 118 must stay equal to the size of the array.
    return atomicNumber >= 1 && atomicNumber <= 118 ? kElementNames[atomicNumber - 1] : u"";
}

} // namespace brelvix
