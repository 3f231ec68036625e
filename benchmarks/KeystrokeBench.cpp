// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Keystroke to result line: the time from a key typed into the amount field to the result
// field holding the new line, with the window holding many compounds.
//
//   QT_QPA_PLATFORM=offscreen bench_keystroke [COMPOUNDS]      default: 100000
#include "NumberedCompoundFile.h"
#include "WindowControls.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

using namespace brelvix;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir folder;
    const QString path = benchmarks::WriteNumberedCompoundFile(folder, count);
    TCompoundFileSession compounds(TCompoundFilePlace{path, {}, {}});
    TMainWindow mainWindow(compounds);
    const test::TWindowControls ui(mainWindow);
    mainWindow.show();
    ui.Edit2->setFocus();

    std::vector<double> micros;
    const char keys[] = "1234567890";
    for (int i = 0; i < 2000; ++i) {
        if (ui.Edit2->text().size() > 12) {
            ui.Edit2->setText(QStringLiteral("1"));
        }
        const QString before = ui.Edit1->text();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(ui.Edit2, keys[i % 10]);
        const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e3;
        if (ui.Edit1->text() == before) {
            std::fprintf(stderr, "the result line did not change\n");
            return 1;
        }
        micros.push_back(elapsed);
    }
    std::sort(micros.begin(), micros.end());
    std::printf(
        "keystroke to result line, %d compounds: median %.1f us, p99 %.1f us, max %.1f us\n",
        compounds.Table().Count(), micros[micros.size() / 2], micros[micros.size() * 99 / 100],
        micros.back());
    return 0;
}
