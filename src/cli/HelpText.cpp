// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/HelpText.h"

#include "conversion/Utf8.h"
#include "labcalc/UnitTable.h"

#include <string_view>

namespace brelvix::cli {

namespace {

constexpr std::size_t kWidth = 80;

// The text in lines of at most kWidth characters, the first after `first`, the others after
// `rest`, broken at blanks.
std::u16string Wrapped(std::u16string_view first, std::u16string_view text,
                       std::u16string_view rest) {
    std::u16string lines(first);
    std::size_t width = first.size();
    bool lineStarted = false; // a word on a continued line already
    bool continued = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u' ', start);
        end = end == std::u16string_view::npos ? text.size() : end;
        const std::u16string_view word = text.substr(start, end - start);
        if ((lineStarted || !continued) && width + 1 + word.size() > kWidth) {
            lines += u'\n';
            lines += rest;
            width = rest.size();
            continued = true;
            lineStarted = false;
        }
        if (!continued || lineStarted) {
            lines += u' ';
            ++width;
        }
        lines += word;
        width += word.size();
        lineStarted = continued;
        start = end + 1;
    }
    return lines + u'\n';
}

// The units from the unit table, one kind to a paragraph.
std::string UnitsText() {
    std::u16string text =
        u"Units by what they measure, as answers write them (other spellings in brackets),\n"
        u"each with or without the leading blank of the window's lists:\n";
    for (const TQuantityKind kind : UnitKinds()) {
        text += Wrapped(u"  " + std::u16string(KindCaption(kind)) + u":", KindSpellings(kind),
                        u"      ");
    }
    text += Wrapped(u"  every unit:", CommonSpellingRules(), u"      ");
    text += u"Any other unit is refused.\n";
    return ToUtf8(text);
}

} // namespace

const std::string& HelpText() {
    static const std::string help = [] {
        std::string text = HelpTemplate();
        const std::string_view mark = "%UNITS%";
        text.replace(text.find(mark), mark.size(), UnitsText());
        return text;
    }();
    return help;
}

const char* HelpTemplate() {
    return "Usage:\n"
           "  brelvix-cli NAME AMOUNT FROM TO [--mw WEIGHT] [--db FILE] [--json]\n"
           "  brelvix-cli --batch [--db FILE] [--json] < lines\n"
           "  brelvix-cli mw FORMULA [--json]\n"
           "  brelvix-cli weigh NAME AMOUNT UNIT VOLUME [--mw W | --formula F] [--purity P]\n"
           "                    [--to MASSUNIT] [--db FILE] [--json]\n"
           "  brelvix-cli dilute NAME STOCK UNIT TARGET UNIT VOLUME [--mw W | --formula F]\n"
           "                     [--db FILE] [--json]\n"
           "  brelvix-cli dna AMOUNT FROM TO --length N [--type dsDNA|ssDNA|RNA] [--factor F]\n"
           "                  [--volume VOLUME] [--json]\n"
           "  brelvix-cli SUBCOMMAND --batch [OPTIONS] < lines\n"
           "  brelvix-cli --help\n"
           "\n"
           "The first form prints the result line as the Brelvix window shows it, for NAME\n"
           "with AMOUNT converted from the unit FROM to the unit TO, e.g.\n"
           "  brelvix-cli NaCl 1 g/l M --mw 58.44\n"
           "A compound converts between the g/l family, % and the M family, the window's DNA\n"
           "entries between the g and the moles family. WEIGHT is the molecular weight in\n"
           "g/mol, or the size in base pairs for the DNA entries (default 1000). Without --mw\n"
           "a compound's weight is taken from the window's compound file (compounds.txt\n"
           "beside this program, or ~/.local/share/brelvix/compounds.txt for an installed\n"
           "one), or from FILE given with --db.\n"
           "\n"
           "\n"
           "%UNITS%"
           "Numbers: the whole argument (blanks around it aside), digits with at most one\n"
           "decimal point or comma and an optional exponent (\"1.5\", \"1,5\", \"2e-3\",\n"
           "\"1×10^-3\", \"1x10^-3\", a minus sign U+2212 as \"-\"); a comma is shown as a\n"
           "point. \"1,000\" and \"10,000\" are refused as ambiguous (write 1000 or 1.0), a\n"
           "decimal point or comma in a length as not whole, a purity of at most 1 without\n"
           "\"%\" as not in percent. A value may be glued to its unit (\"150mM\", \"1M\").\n"
           "Negative amounts, concentrations and volumes are refused, and so are results too\n"
           "large or (from inputs that are not zero) too small for a double.\n"
           "\n"
           "Bench calculations:\n"
           "  mw      the formula weight in g/mol from the standard atomic weights (IUPAC\n"
           "          2021, five figures): element symbols with counts (also as subscripts,\n"
           "          H₂O), D and T for hydrogen-2 and -3, (), [] and {} groups, hydrate\n"
           "          parts after \"·\", \"⋅\", \"∙\", \"•\", \".\" or \"*\" with a coefficient\n"
           "          that may be a decimal or ½ (CaSO4·0.5H2O, CaSO4·½H2O, CuSO4·.5H2O),\n"
           "          a charge at the end (NH4+, SO4^2-, CO3²⁻), for which the electron's\n"
           "          mass is subtracted or added. The line shows the formula as read,\n"
           "          each hydrate dot as \"·\". An element without a standard atomic weight\n"
           "          is read with its mass number, and Ac, Ts, Pr, Ar and Am (also\n"
           "          abbreviations of groups) as elements; each is named in a note on\n"
           "          standard error.\n"
           "            brelvix-cli mw CuSO4·5H2O\n"
           "  weigh   the mass to dissolve in VOLUME for AMOUNT UNIT (g/l family, %, M\n"
           "          family), divided by P/100 for a purity P (\"98\" or \"98%\"); in MASSUNIT,\n"
           "          else the largest of g, mg, µg, ng, pg, fg, ag in which it prints as at\n"
           "          least 1.\n"
           "            brelvix-cli weigh NaCl 150 mM 500ml --mw 58.44\n"
           "  dilute  the volumes of stock and diluent that make VOLUME at the target\n"
           "          concentration; stock and target may be of different unit families.\n"
           "          Stock and target that differ by at most 2^-50 (about 8.9e-16) of the\n"
           "          larger are equal: all stock, no diluent.\n"
           "            brelvix-cli dilute NaCl 1 M 150 mM 50ml\n"
           "  dna     converts a nucleic acid of N base pairs (nucleotides for ssDNA and RNA;\n"
           "          a whole number) between mass (g), amount (moles), mass and molar\n"
           "          concentration (g/l, M), copies and copies/µl, with F g/mol per unit of\n"
           "          length (616 dsDNA, the default; 308 ssDNA; 321.47 RNA); --volume links\n"
           "          an amount with a concentration.\n"
           "            brelvix-cli dna 10 ng/µl nM --length 200\n"
           "A volume is a number and a volume unit, with or without a blank: \"500ml\",\n"
           "\"0.5 l\", \"250uL\". NAME is a name, never read as a formula. The weight for weigh\n"
           "and dilute, needed only where the M family meets a mass unit, comes from --mw\n"
           "(\"given\"), --formula (\"formula F\") or the compound file by NAME (\"compound\n"
           "file\"); the line then shows it with its source:\n"
           "  NaCl (58.44 g/mol, given): 150 mM in 500 ml\t=\t4.383 g\n"
           "\n"
           "--batch reads UTF-8 lines from standard input and answers each on its own output\n"
           "line. The conversion's lines hold five TAB-separated fields: name, amount, weight\n"
           "(empty: from the compound file), source unit, target unit. A subcommand's lines\n"
           "hold its positional fields in order, TAB-separated, and options as trailing\n"
           "--name=value fields, which override the command line's options:\n"
           "  printf 'NaCl\\t150\\tmM\\t500ml\\t--mw=58.44\\n' | brelvix-cli weigh --batch\n"
           "Blank lines and lines starting with \"#\" are copied unchanged. A line without a\n"
           "value is reported on standard error with its number and answered with an empty\n"
           "line.\n"
           "\n"
           "--json writes each answer as one JSON object (JSON Lines): \"form\", \"inputs\",\n"
           "then \"value\" (a number), \"unit\", \"weight\" {\"value\", \"unit\", \"source\"} "
           "where\n"
           "one was used, \"diluent\" (dilute), \"notes\" and \"text\" (the line); or \"error\"\n"
           "{\"kind\": \"usage\" or \"calculation\", \"message\"}. In a batch each object carries\n"
           "\"line\", its input line number; blank and \"#\" lines give none.\n"
           "\n"
           "Exit status: 0 for a value; 1 for a calculation without an answer or a batch line\n"
           "without a value; 2 for a usage error (a message and \"Try 'brelvix-cli --help'.\"\n"
           "on standard error), an unknown compound or an unreadable compound file.\n";
}

} // namespace brelvix::cli
