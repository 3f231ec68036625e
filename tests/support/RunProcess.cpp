// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "RunProcess.h"

#include <QProcess>
#include <QStringList>

namespace brelvix::test {

// Drives a child process through QProcess from start to end, blocking the caller, and waits up to
// 60 seconds for it to finish.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& input) {
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.start(QString::fromStdString(program), list);
    process.waitForStarted();
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Gives the child its end of input; without it a program that reads to the end would keep
    // waiting.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    TProcessResult result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

} // namespace brelvix::test
