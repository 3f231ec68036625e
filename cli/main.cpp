#include "cli/RunCli.h"

#include <QStringList>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    // The compound file is read in the locale's code set, and the system's error texts are
    // in the user's language; number texts never depend on it.
    std::setlocale(LC_ALL, "");
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return brelvix::cli::RunCli(arguments, stdin, stdout, stderr);
}
