/*
 * Holds the help text and reads the arguments of the plain conversion: a single conversion, a
 * batch of them or a request for help. ParseCommandLine walks the arguments once from left to
 * right, collecting options and positional fields, and judges their combination only after the
 * loop, so options may stand before, between or after the fields. It returns either a filled
 * TCommandLine or a message, and checks form only: amounts, weights and units are passed on as
 * text.
 */
#include "cli/CommandLine.h"

namespace brelvix::cli {

namespace {

std::u16string ToU16(const QString& text) {
    return text.toStdU16String();
}

} // namespace

// Returns a string literal, which lives as long as the program and must not be freed. The text
// repeats facts held elsewhere: the fields and options of each subcommand stand in the table in
// BenchCommandLine.cpp, and the number of batch fields in BatchMode.cpp, so a change there has to
// be carried over here by hand.
const char* UsageText() {
    // The adjacent literals join into one string, so the line breaks come only from the "\n"
    // written in them. In the printf example near the end the backslashes are doubled, so that the
    // reader sees \t and the shell's printf turns it into a TAB.
    return "Usage:\n"
           "  brelvix-cli NAME AMOUNT FROM TO [--mw WEIGHT] [--db FILE]\n"
           "  brelvix-cli --batch < lines\n"
           "  brelvix-cli mw FORMULA\n"
           "  brelvix-cli weigh NAME AMOUNT UNIT VOLUME [--mw W | --formula F] [--purity P]\n"
           "                    [--to MASSUNIT] [--db FILE]\n"
           "  brelvix-cli dilute NAME STOCK UNIT TARGET UNIT VOLUME [--mw W | --formula F]\n"
           "                     [--db FILE]\n"
           "  brelvix-cli dna AMOUNT FROM TO --length N [--type dsDNA|ssDNA|RNA] [--factor F]\n"
           "                  [--volume VOLUME]\n"
           "  brelvix-cli SUBCOMMAND --batch [OPTIONS] < lines\n"
           "  brelvix-cli --help\n"
           "\n"
           "The first form prints the result line as the Brelvix window shows it, for NAME\n"
           "with AMOUNT converted from the unit FROM to the unit TO, e.g.\n"
           "  brelvix-cli NaCl 1 g/l M --mw 58.44\n"
           "Units are written as in the window's lists (\" g/l\", \"mM\", \"µg\") or without the\n"
           "leading blank (\"g/l\", \"M\", \"%\", \"moles\"); \"u\" stands for the micro prefix.\n"
           "WEIGHT is the molecular weight in g/mol, or the size in base pairs for the DNA\n"
           "entries. Without --mw the weight is taken from the window's compound file\n"
           "(compounds.txt beside this program, or ~/.local/share/brelvix/compounds.txt for\n"
           "an installed one), or from FILE given with --db.\n"
           "\n"
           "--batch reads UTF-8 lines of five TAB-separated fields from standard input:\n"
           "  name, amount, weight, source unit, target unit\n"
           "each exactly as the window's fields would hold it (no unit aliases), and writes\n"
           "one result line per input line. A line that is not valid UTF-8 or has another\n"
           "number of fields is reported on standard error and answered with an empty line.\n"
           "\n"
           "Bench calculations:\n"
           "  mw      the formula weight in g/mol from the standard atomic weights (IUPAC\n"
           "          2021, five figures): element symbols with counts, () and [] groups,\n"
           "          hydrate parts after \"·\", \"•\", \".\" or \"*\".\n"
           "            brelvix-cli mw CuSO4·5H2O\n"
           "  weigh   the mass to dissolve in VOLUME for AMOUNT UNIT (g/l family, %, M\n"
           "          family), divided by P/100 for a purity P; in MASSUNIT, else the largest\n"
           "          of g, mg, µg, ng, pg, fg, ag in which it is at least 1.\n"
           "            brelvix-cli weigh NaCl 150 mM 500ml --mw 58.44\n"
           "  dilute  the volumes of stock and diluent that make VOLUME at the target\n"
           "          concentration; stock and target may be of different unit families.\n"
           "            brelvix-cli dilute NaCl 1 M 150 mM 50ml\n"
           "  dna     converts a nucleic acid of N base pairs (nucleotides for ssDNA and RNA)\n"
           "          between mass (g), amount (moles), mass and molar concentration (g/l,\n"
           "          M), copies and copies/µl, with F g/mol per unit of length (616 dsDNA,\n"
           "          the default; 308 ssDNA; 321.47 RNA); --volume links an amount with a\n"
           "          concentration.\n"
           "            brelvix-cli dna 10 ng/µl nM --length 200\n"
           "Numbers are written with a \".\" (\"1.5\", \"2e-3\"). Concentration aliases: mg/ml "
           "and\n"
           "µg/µl are g/l, µg/ml and ng/µl are mg/l, ng/ml is µg/l. A volume is a number and\n"
           "a unit from l to fl, with or without a blank: \"500ml\", \"0.5 l\", \"250ul\".\n"
           "The weight for weigh and dilute, needed only where the M family meets a mass\n"
           "unit, comes from --mw, else --formula, else the compound file by NAME, else\n"
           "NAME read as a formula.\n"
           "With --batch each line holds the positional fields in order, TAB-separated,\n"
           "and options as trailing --name=value fields; options on the command line apply\n"
           "to every line. Rejected lines are reported as in the conversion batch.\n"
           "  printf 'NaCl\\t150\\tmM\\t500ml\\t--mw=58.44\\n' | brelvix-cli weigh --batch\n"
           "\n"
           "Exit status: 0 for a value, 1 when the result is an error text, a calculation has\n"
           "no answer or a batch line was rejected, 2 for a usage error.\n";
}

std::variant<TCommandLine, std::string> ParseCommandLine(const QStringList& arguments) {
    TCommandLine result;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Help wins over whatever follows and over fields already collected, but an error found
        // earlier has already been returned: "--foo --help" reports the unknown option.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.mode = TCommandLine::TMode::Help;
            return result;
        }
        if (argument == QLatin1String("--batch")) {
            result.mode = TCommandLine::TMode::Batch;
        } else if (argument == QLatin1String("--mw") || argument == QLatin1String("--db")) {
            // Only the form with a separate value is known here; "--mw=58.44" falls through to the
            // unknown options below.
            if (i + 1 >= arguments.size()) {
                return argument.toStdString() + " needs a value";
            }
            // Picks the member to fill so that both options share one path. ++i consumes the
            // value, so a value such as "--batch" is stored and not obeyed; a repeated option
            // keeps the last value.
            auto& target = argument == QLatin1String("--mw") ? result.weight : result.databasePath;
            target = ToU16(arguments[++i]);
        } else if (argument.startsWith(QLatin1String("--"))) {
            return "unknown option " + argument.toStdString();
        } else {
            // A negative amount such as "-5" ends up here, because apart from "-h" only two dashes
            // mark an option.
            positional << argument;
        }
    }
    if (result.mode == TCommandLine::TMode::Batch) {
        // A batch line carries its own weight, so --mw is refused along with positional fields;
        // --db passes and is handed on in the result.
        if (!positional.isEmpty() || result.weight) {
            return "--batch takes its input from standard input only";
        }
        return result;
    }
    // An empty command line arrives here as well, as the mode is Single by default, and gives "got
    // 0 argument(s)".
    if (positional.size() != 4) {
        return "expected NAME AMOUNT FROM TO, got " + std::to_string(positional.size()) +
               " argument(s)";
    }
    result.name = ToU16(positional[0]);
    result.amount = ToU16(positional[1]);
    result.sourceUnit = ToU16(positional[2]);
    result.targetUnit = ToU16(positional[3]);
    return result;
}

} // namespace brelvix::cli
