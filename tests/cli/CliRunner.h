// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "cli/RunCli.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace brelvix::test {

struct TCliRun {
    std::string out;
    std::string err;
    int exitCode = -1;
};

// brelvix-cli run in this process, with this standard input, collecting what it writes.
inline TCliRun RunCliInProcess(const std::vector<std::string>& arguments,
                               const std::string& input = {}) {
    // fromStdString decodes UTF-8, so the arguments must be UTF-8 text.
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    // Without this the reading would start behind the input just written and find nothing.
    std::rewind(in);
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    TCliRun run;
    run.exitCode = cli::RunCli(list, in, out, err);
    std::fclose(in);
    // Closing flushes the memory streams and brings the buffer pointers and sizes up to date, so
    // it has to come before they are read.
    std::fclose(out);
    std::fclose(err);
    run.out.assign(outBuffer, outSize);
    run.err.assign(errBuffer, errSize);
    // open_memstream allocates these with malloc and leaves them to the caller.
    std::free(outBuffer);
    std::free(errBuffer);
    return run;
}

} // namespace brelvix::test
