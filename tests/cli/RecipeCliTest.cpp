// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// brelvix-cli recipe: the starter set's PBS at 500 ml, the list, JSON and batch lines.
#include "CliRunner.h"
#include "References.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brelvix::test;

namespace {

// Runs the recipe subcommand through RunCliInProcess and checks exit code, standard output and
// error text as separate results. Tests on the starter set go through Recipe, which adds the two
// starter files; tests on unusual recipe files write their own into a temporary folder, or name
// one that is absent, and call RunCliInProcess directly. The expected texts are exact, so a
// changed name, weight or order in the starter files shows up here. The expected exit codes are 0
// for a result, 1 for a batch with a failed line and 2 for a refused call.
const std::string kStarter = BRELVIX_STARTER_RECIPES;
const std::string kDatabase = BRELVIX_STARTER_COMPOUNDS;

// The arguments come by value, so the subcommand and the file options can be put around them
// without touching the caller's list. A test with its own --recipes must not come through here, or
// the option would be given twice.
TCliRun Recipe(std::vector<std::string> arguments, const std::string& input = {}) {
    arguments.insert(arguments.begin(), "recipe");
    arguments.insert(arguments.end(), {"--recipes", kStarter, "--db", kDatabase});
    return RunCliInProcess(arguments, input);
}

// 500 ml of 1X PBS from the starter set with the starter compound file's weights, each mass
// against pint; the same numbers the bench window's Recipe page shows.
TEST(CliRecipe, PbsFromTheStarterSetAgreesWithPint) {
    // Each mass is concentration times volume times molar weight: 0.137 mol/l * 0.5 l * 58.44
    // g/mol = 4.00314 g. The masses below 1 g are expected in mg.
    const TCliRun run = Recipe({"PBS", "500ml"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "Sodium chloride (58.44 g/mol, compound file): 137 mM in 500 ml\t=\t4.00314 g\n"
              "Potassium chloride (74.55 g/mol, compound file): 2.7 mM in 500 ml\t=\t100.6425 mg\n"
              "Sodium phosphate dibasic (Na2HPO4) (141.96 g/mol, compound file): 10 mM in 500 ml"
              "\t=\t709.8 mg\n"
              "Potassium phosphate monobasic (KH2PO4) (136.09 g/mol, compound file): 1.8 mM in "
              "500 ml\t=\t122.481 mg\n"
              "water to 500 ml\n");
    // The note belongs to the error text even though the run succeeds, which leaves only the
    // recipe's lines in the output.
    EXPECT_EQ(run.err, "brelvix-cli: note: Dissolve in 80 % of the volume, adjust to pH 7.4 with "
                       "HCl, then make up to the volume.\n");
    // Same order and same target units as the printed lines, since the loop below compares bare
    // numbers by index.
    const std::vector<double> reference = PintValues({
        "137 mmol/l * 500 ml * 58.44 g/mol -> g",
        "2.7 mmol/l * 500 ml * 74.55 g/mol -> mg",
        "10 mmol/l * 500 ml * 141.96 g/mol -> mg",
        "1.8 mmol/l * 500 ml * 136.09 g/mol -> mg",
    });
    // Typed in again from the expected text above, not parsed from the output, so both have to
    // change together.
    const std::vector<double> printed = {4.00314, 100.6425, 709.8, 122.481};
    for (std::size_t i = 0; i < printed.size(); ++i) {
        EXPECT_TRUE(Agree(printed[i], reference[i])) << i << ": " << reference[i];
    }
}

TEST(CliRecipe, ListsJsonAndBatchLines) {
    EXPECT_EQ(Recipe({"--list"}).out, "PBS\nTBS\nTE\nTAE 50X\nTBE 10X\nSSC 20X\nLB broth\n");
    EXPECT_EQ(Recipe({"--list", "--json"}).out,
              "[\"PBS\",\"TBS\",\"TE\",\"TAE 50X\",\"TBE 10X\",\"SSC 20X\",\"LB broth\"]\n");
    // The lower-case "te" finds TE, and the JSON's inputs repeat it as typed. Stock volumes are
    // target concentration times volume over stock concentration: 10 mM * 200 ml / 1000 mM = 2 ml,
    // and 1 mM * 200 ml / 500 mM = 0.4 ml, given as 400 µl.
    const TCliRun json = Recipe({"te", "200ml", "--json"});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(
        json.out,
        "{\"components\":[{\"name\":\"Tris-Cl (pH 8.0)\",\"text\":\"Tris-Cl (pH 8.0): 10 mM "
        "in 200 ml from 1 M stock\\t=\\t2 ml\",\"unit\":\"ml\",\"value\":2},{\"name\":\"EDTA "
        "(pH 8.0)\",\"text\":\"EDTA (pH 8.0): 1 mM in 200 ml from 0.5 M stock\\t=\\t400 "
        "µl\",\"unit\":\"µl\",\"value\":400}],\"form\":\"recipe\",\"inputs\":{\"name\":\"te\","
        "\"volume\":\"200ml\"},\"notes\":[\"pH 8.0: from Tris-Cl and EDTA stocks of pH "
        "8.0.\"],\"text\":\"Tris-Cl (pH 8.0): 10 mM in 200 ml from 1 M stock\\t=\\t2 "
        "ml\\nEDTA (pH 8.0): 1 mM in 200 ml from 0.5 M stock\\t=\\t400 µl\\nwater to 200 "
        "ml\",\"unit\":\"ml\",\"value\":200}\n");
    // One output line per input line, the recipe's lines "; " apart.
    const TCliRun batch = Recipe({"--batch"}, "TAE 50X\t1l\t--strength=1X\n# comment\nnone\t1l\n");
    // One failed line is enough for exit code 1, but the good line before it is still answered.
    EXPECT_EQ(batch.exitCode, 1);
    // The comment line is passed through and the failed line leaves an empty one, so output line n
    // still belongs to input line n.
    EXPECT_EQ(batch.out, "Tris base: 4.84 g/l in 1 l\t=\t4.84 g; Glacial acetic acid: 1.142 ml/l "
                         "in 1 l\t=\t1.142 ml; EDTA (pH 8.0): 1 mM in 1 l from 0.5 M stock\t=\t2 "
                         "ml; water to 1 l\n# comment\n\n");
    EXPECT_NE(batch.err.find("line 3: no recipe named 'none' in " + kStarter +
                             "; it holds: PBS, TBS, TE, TAE 50X, TBE 10X, SSC 20X, LB broth"),
              std::string::npos)
        << batch.err;
}

TEST(CliRecipe, RefusesWhatItCannotRead) {
    QTemporaryDir folder;
    const QString path = folder.filePath("recipes.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The amount 150 has no unit, and it stands on the second line, the one the error must name.
    file.write("recipe\tA\n\tNaCl\t150\n");
    // Closing flushes QFile's buffer; without it the run could read an empty file.
    file.close();
    const TCliRun run = RunCliInProcess({"recipe", "A", "1l", "--recipes", path.toStdString()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("recipe file " + path.toStdString() +
                           ", line 2: 'NaCl': not an amount with its unit"),
              std::string::npos)
        << run.err;
    // A recipe without a volume is refused.
    EXPECT_EQ(Recipe({"PBS"}).exitCode, 2);
    EXPECT_EQ(Recipe({"--list", "PBS"}).err,
              "brelvix-cli: --list takes no recipe, volume or other option\nTry 'brelvix-cli "
              "--help'.\n");
    EXPECT_EQ(Recipe({"PBS", "1l", "--strength", "ten"}).exitCode, 2);
}

// A file with no recipe yet says so, rather than listing nothing.
TEST(CliRecipe, AFileWithoutRecipesSaysSo) {
    QTemporaryDir folder;
    const QString path = folder.filePath("recipes.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A comment alone is a readable file, so the failure has to come from the lookup of PBS, not
    // from reading.
    file.write("# our recipes, to come\n");
    file.close();
    const TCliRun run = RunCliInProcess({"recipe", "PBS", "1l", "--recipes", path.toStdString()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no recipe named 'PBS' in " + path.toStdString() +
                           "; it holds no recipe yet\n"),
              std::string::npos)
        << run.err;
}

// A file named with --recipes that is not there (a typo) is an error, not a file without
// recipes: --list would otherwise list nothing and succeed.
TEST(CliRecipe, ANamedFileThatIsNotThereIsAnError) {
    QTemporaryDir folder;
    const std::string missing = folder.filePath("recipe.txt").toStdString();
    // Listing and calculating must both fail on the missing file.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"recipe", "--list", "--recipes", missing},
          std::vector<std::string>{"recipe", "PBS", "1l", "--recipes", missing, "--db",
                                   kDatabase}}) {
        const TCliRun run = RunCliInProcess(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Datei " + missing + " kann nicht geöffnet werden."),
                  std::string::npos)
            << run.err;
    }
}

} // namespace
