// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/HelpText.h"

#include "conversion/Utf8.h"
#include "labcalc/LabForm.h"
#include "labcalc/UnitTable.h"

#include <QString>

#include <algorithm>
#include <string_view>

namespace brelvix::cli {

namespace {

// Builds the --help text from a fixed template and the program's own tables. HelpTemplate holds
// four marks, and HelpText puts the usage lines, the conversion's help, the units and the
// calculations in their places. Units and calculations are composed in UTF-16, run through Wrapped
// and turned into UTF-8 at the end; usage lines and the conversion's help go in unwrapped. The
// width is counted in UTF-16 units.
constexpr std::size_t kWidth = 80;
// Where a calculation's paragraph starts on its lines after the first.
constexpr std::u16string_view kIndent = u"          ";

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
        // The last word has no blank after it and ends with the text; start then moves past the
        // end and stops the loop.
        end = end == std::u16string_view::npos ? text.size() : end;
        const std::u16string_view word = text.substr(start, end - start);
        // The 1 is the blank before the word: at width 75 a word of 4 makes 80 and stays, one of 5
        // moves down. The first word of a continued line is exempt, so a word longer than the line
        // stands there whole instead of leaving an empty line before it.
        if ((lineStarted || !continued) && width + 1 + word.size() > kWidth) {
            lines += u'\n';
            lines += rest;
            width = rest.size();
            continued = true;
            lineStarted = false;
        }
        // On the first line even the first word gets a blank, to part it from `first`; on the
        // others `rest` already holds the whole indent.
        if (!continued || lineStarted) {
            lines += u' ';
            ++width;
        }
        lines += word;
        width += word.size();
        // Stays false throughout the first line, where `continued` alone decides about blanks and
        // breaks.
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
        // The caption ends at its colon, as Wrapped adds the blank after it.
        text += Wrapped(u"  " + std::u16string(KindCaption(kind)) + u":", KindSpellings(kind),
                        u"      ");
    }
    text += Wrapped(u"  every unit:", CommonSpellingRules(), u"      ");
    text += u"Any other unit is refused.\n";
    return ToUtf8(text);
}

// "  brelvix-cli weigh ...": each calculation's usage, from its entry.
std::string UsageText() {
    std::string text;
    for (const TFormDefinition* definition : FormDefinitions()) {
        text += "  brelvix-cli ";
        // Usage goes in as the definition has it, so its length in the source is its length on the
        // screen, plus 14 characters of prefix.
        text += definition->usage;
        text += '\n';
    }
    return text;
}

// Each calculation's paragraph under its name, wrapped to the width; its lines that start
// with two blanks (examples, tables) kept as they are, indented to the paragraph.
std::string CalculationsText() {
    std::u16string text;
    for (const TFormDefinition* definition : FormDefinitions()) {
        // Without a subcommand there is no name to head a paragraph.
        if (definition->subcommand.empty()) {
            continue;
        }
        std::u16string name(definition->subcommand.begin(), definition->subcommand.end());
        // Padded to 8, which with the two blanks before it makes the 10 of kIndent: "mw" gets six
        // blanks. A name of 8 letters or more gets one blank, and its first line starts further
        // right than the rest.
        name.resize(std::max<std::size_t>(name.size() + 1, 8), u' ');
        // Decoded before wrapping, since in UTF-8 a sign such as "×" would count as two columns.
        const std::u16string help =
            QString::fromUtf8(definition->help.data(), qsizetype(definition->help.size()))
                .toStdU16String();
        std::u16string first = u"  " + name;
        std::u16string paragraph;
        // Writes the plain lines gathered so far as one wrapped paragraph. With nothing gathered
        // it does nothing, so `first` still holds the name for whatever comes next.
        auto flush = [&] {
            if (!paragraph.empty()) {
                // The last blank is cut off because Wrapped adds one before the first word: 9
                // characters and that blank put the text at column 10, for the name and for
                // kIndent alike.
                text += Wrapped(first.substr(0, first.size() - 1), paragraph, kIndent);
                first = kIndent;
                paragraph.clear();
            }
        };
        std::size_t start = 0;
        while (start < help.size()) {
            // A last line without a newline ends with the text: find gives npos, and min brings it
            // down to the size.
            const std::size_t end = std::min(help.find(u'\n', start), help.size());
            const std::u16string_view line = std::u16string_view(help).substr(start, end - start);
            if (line.starts_with(u"  ")) {
                // The gathered text must go out before the kept line, or the example would stand
                // above the paragraph that introduces it.
                flush();
                // Help that opens with a kept line has the subcommand's name before that line;
                // later lines get the plain indent.
                text += first == kIndent ? kIndent : first;
                text += line;
                text += u'\n';
                first = kIndent;
            } else {
                // Line breaks in the source become blanks, so Wrapped can break anew. An empty
                // line does not end a paragraph; only a kept line or the end of the help does.
                paragraph += paragraph.empty() ? u"" : u" ";
                paragraph += line;
            }
            start = end + 1;
        }
        // Help that ends in plain lines still has its last paragraph waiting here.
        flush();
    }
    return ToUtf8(text);
}

// Replaces the first occurrence only. The mark must be in the text: otherwise find gives npos and
// std::string::replace throws std::out_of_range.
void Replace(std::string& text, std::string_view mark, const std::string& with) {
    text.replace(text.find(mark), mark.size(), with);
}

} // namespace

// Composed at the first call and kept until the program ends, so the reference stays valid and
// later calls cost nothing.
const std::string& HelpText() {
    static const std::string help = [] {
        std::string text = HelpTemplate();
        // Each search starts at the top and also passes over what was put in before, so no
        // inserted text may contain a mark that is still to be replaced.
        Replace(text, "%USAGE%", UsageText());
        Replace(text, "%CONVERSION%", std::string(DefinitionOf(TLabForm::Conversion).help));
        Replace(text, "%UNITS%", UnitsText());
        Replace(text, "%CALCULATIONS%", CalculationsText());
        return text;
    }();
    return help;
}

// The marks must match those HelpText replaces, letter for letter. After %USAGE%, %UNITS% and
// %CALCULATIONS% the next line follows without a newline, so the text put there has to end with
// its own.
const char* HelpTemplate() {
    return "Usage:\n"
           "%USAGE%"
           "  brelvix-cli --batch [--db FILE] [--json] < lines\n"
           "  brelvix-cli SUBCOMMAND --batch [OPTIONS] < lines\n"
           "  brelvix-cli --help\n"
           "Options may stand anywhere; --json, --batch and --db FILE also before a\n"
           "SUBCOMMAND (brelvix-cli --json mw H2O).\n"
           "\n"
           "%CONVERSION%"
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
           "%CALCULATIONS%"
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
           "one was used, \"diluent\" and \"diluentUnit\" (dilute), \"values\" {NAME: {\"value\",\n"
           "\"unit\"}} for the other numbers of the line (oligo, a260, tm, ligate), \"notes\"\n"
           "and \"text\" (the line); or \"error\"\n"
           "{\"kind\": \"usage\" or \"calculation\", \"message\"}. In a batch each object carries\n"
           "\"line\", its input line number; blank and \"#\" lines give none.\n"
           "\n"
           "Exit status: 0 for a value; 1 for a calculation without an answer or a batch line\n"
           "without a value; 2 for a usage error (a message and \"Try 'brelvix-cli --help'.\"\n"
           "on standard error), an unknown compound or an unreadable compound file.\n";
}

} // namespace brelvix::cli
