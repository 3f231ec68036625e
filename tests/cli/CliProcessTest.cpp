// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The real program: its exit status and its real standard streams.
#include "RunProcess.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

using brelvix::test::RunProcess;

namespace {

const std::string kCli = BRELVIX_CLI_PATH;

std::string Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error)).toStdString();
}

// A bash script run with the tool as $0 and the folder as $1; what it prints to standard
// output is what the test reads.
brelvix::test::TProcessResult RunScript(const std::string& script, const QString& folder = {}) {
    return RunProcess("/bin/bash", {"-c", script, kCli, folder.toStdString()});
}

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

// An answer that did not reach the output is a failure with its reason, whatever the form;
// so is an input that cannot be read. The script prints the status and standard error.
TEST(CliProcess, OutputThatCannotBeWrittenAndInputThatCannotBeReadFail) {
    const std::string full = "brelvix-cli: cannot write the output: " + Reason(ENOSPC) + "\n";
    const std::string closed = "brelvix-cli: cannot write the output: " + Reason(EBADF) + "\n";
    struct TCase {
        std::string redirected; // the tool's arguments and redirections
        std::string printed;
    };
    for (const TCase& c : std::vector<TCase>{
             {"mw H2O > /dev/full", "1 " + full},
             {"mw H2O >&-", "1 " + closed},
             {"mw H2O --json > /dev/full", "1 " + full},
             {"mw H2O --json >&-", "1 " + closed},
             {"NaCl 1 g/l M --mw 58.44 > /dev/full", "1 " + full},
             {"--help > /dev/full", "1 " + full},
             {"mw --batch <<< NaCl > /dev/full", "1 " + full},
             {"mw --batch --json <<< NaCl >&-", "1 " + closed},
             {"mw --batch < /",
              "1 brelvix-cli: cannot read standard input: " + Reason(EISDIR) + "\n"},
             {"mw --batch <&-",
              "1 brelvix-cli: cannot read standard input: " + Reason(EBADF) + "\n"},
             {"mw H2O <&- > /dev/null", "0 "},
         }) {
        QTemporaryDir folder;
        const auto result =
            RunScript("\"$0\" " + c.redirected + " 2> \"$1/err\"; echo -n \"$? \"; cat \"$1/err\"",
                      folder.path());
        EXPECT_EQ(result.out, c.printed) << c.redirected;
    }
}

// A broken pipe ends the tool by its signal, as it ends every program of a pipeline.
TEST(CliProcess, ABrokenPipeEndsItBySignal) {
    const auto result = RunScript(
        "yes NaCl | head -n 200000 | env --default-signal=PIPE \"$0\" mw --batch | head -n 1; "
        "echo \"${PIPESTATUS[2]}\"");
    EXPECT_EQ(result.out, "NaCl\t=\t58.44 g/mol\n141\n");
}

// A batch cut by a full file: the file ends with its last whole answer, and the message says
// which it is. The script, after `setUp`, runs the tool under `limit` and prints the status,
// the message, the number of lines in the file and its last line.
std::string CutBatchScript(const std::string& setUp, const std::string& limit, bool json) {
    return setUp + " && yes NaCl | head -n 100000 > \"$1/in\" && (" + limit +
           " exec \"$0\" mw --batch" + (json ? " --json" : "") +
           " < \"$1/in\" > \"$1/out/answers\" 2> \"$1/err\"); echo \"$?\"; cat \"$1/err\"; "
           "wc -l < \"$1/out/answers\"; tail -c 300 \"$1/out/answers\" | tail -n 1";
}

void ExpectCutBackToAWholeLine(const std::string& printed, int error, bool json) {
    std::istringstream lines(printed);
    std::string status, message, count, lastLine;
    std::getline(lines, status);
    std::getline(lines, message);
    std::getline(lines, count);
    std::getline(lines, lastLine);
    ASSERT_EQ(status, "1") << printed;
    ASSERT_GT(std::stol(count), 0) << printed;
    EXPECT_EQ(message, "brelvix-cli: cannot write the output: " + Reason(error) +
                           "; the cut line was removed: the output ends with the answer to line " +
                           count)
        << printed;
    EXPECT_EQ(lastLine, json ? R"({"form":"mw","inputs":{"formula":"NaCl"},"line":)" + count +
                                   R"(,"text":"NaCl\t=\t58.44 g/mol","unit":"g/mol","value":58.44})"
                             : "NaCl\t=\t58.44 g/mol")
        << printed;
}

TEST(CliProcess, ABatchCutByAFileSizeLimitEndsWithAWholeLine) {
    for (const bool json : {false, true}) {
        QTemporaryDir folder;
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("out")));
        ExpectCutBackToAWholeLine(
            RunScript(CutBatchScript("true", "ulimit -f 100;", json), folder.path()).out, EFBIG,
            json);
    }
}

// The same on a real full file system: a tmpfs of 64 KiB, mounted in a mount namespace of
// the test's own where the machine gives one.
TEST(CliProcess, ABatchCutByAFullFileSystemEndsWithAWholeLine) {
    const auto probe = RunProcess("/usr/bin/unshare", {"-rm", "/bin/true"});
    if (probe.exitCode != 0) {
        GTEST_SKIP() << "no mount namespace for a tmpfs here: " << probe.err;
    }
    for (const bool json : {false, true}) {
        QTemporaryDir folder;
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("out")));
        const std::string script =
            CutBatchScript("mount -t tmpfs -o size=64k none \"$1/out\"", "", json);
        ExpectCutBackToAWholeLine(
            RunProcess("/usr/bin/unshare",
                       {"-rm", "/bin/bash", "-c", script, kCli, folder.path().toStdString()})
                .out,
            ENOSPC, json);
    }
}

} // namespace
