// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The real program: its exit status and its real standard streams.
#include "RunProcess.h"

#include <gtest/gtest.h>

using brelvix::test::RunProcess;

namespace {

const std::string kCli = BRELVIX_CLI_PATH;

TEST(CliProcess, ExitStatusAndStreamsOfEachOutcome) {
    struct TCase {
        std::vector<std::string> arguments;
        std::string input;
        int exitCode;
        // True where the stream must hold something, false where it must stay empty; a batch with
        // one bad line fills both.
        bool out, err;
    };
    for (const TCase& c : std::vector<TCase>{
             {{"weigh", "NaCl", "150", "mM", "500ml", "--mw", "58.44"}, "", 0, true, false},
             {{"dna", "-1", "ng", "copies", "--length", "100"}, "", 1, false, true},
             {{"NaCl", "1", "g/l", "xyz", "--mw", "58.44"}, "", 2, false, true},
             {{"mw", "--batch"}, "NaCl\nXy\n", 1, true, true},
             {{"--help"}, "", 0, true, false}}) {
        const auto result = RunProcess(kCli, c.arguments, c.input);
        // The first argument labels a failure, so each case needs at least one: front() on an
        // empty vector is undefined.
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.front();
        EXPECT_EQ(!result.out.empty(), c.out) << c.arguments.front();
        EXPECT_EQ(!result.err.empty(), c.err) << c.arguments.front();
    }
}

// The unit is typed with the Greek letter mu (U+03BC) and printed with the micro sign (U+00B5). 1
// g/l / 58.44 g/mol = 0.0171115674195756 M, which is 17111.5674195756 µM.
TEST(CliProcess, ArgumentsInUtf8ReachTheReaders) {
    const auto result = RunProcess(kCli, {"NaCl", "1", "g/l", "μM", "--mw", "58.44"});
    EXPECT_EQ(result.out, "NaCl: 1 g/l\t=\t17111.5674195756 µM\n");
    EXPECT_EQ(result.exitCode, 0);
}

} // namespace
