// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The first Add and the first Delete after a start, each from its click to the end of
// everything it runs (the refill of the list included), on the real window with a given
// compound file; then a later Add, the cost that the first should not exceed. Once per
// start, so benchmarks/program_scale.sh runs it many times.
//
//   bench_first_add COMPOUND_FILE          prints: add_us delete_us later_add_us
//
// The file is copied first; the original is never written. Controls are found by their
// object names, as a user's tools see them.
#include "compounds/CompoundFileSession.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <functional>

using namespace brelvix;

namespace {

double Micros(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e3;
}

template <typename T> T* Control(QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        std::fprintf(stderr, "no control %s\n", name);
        std::exit(1);
    }
    return control;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_first_add COMPOUND_FILE\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), path)) {
        std::fprintf(stderr, "the file could not be copied\n");
        return 1;
    }
    TCompoundFileSession compounds(TCompoundFilePlace{path, {}, {}});
    TWindowEnvironment environment;
    environment.confirmDelete = [] { return true; };
    TMainWindow mainWindow(compounds, environment);
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    if (!QTest::qWaitForWindowExposed(&mainWindow)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    auto* list = Control<QComboBox>(mainWindow, "ComboBox1");
    auto* weight = Control<QLineEdit>(mainWindow, "MolWeight_Edit");
    auto* add = Control<QToolButton>(mainWindow, "AddSpeedButton");
    auto* remove = Control<QToolButton>(mainWindow, "DeleteSpeedButton");
    list->setFocus();
    QApplication::processEvents();

    // A name in the middle of the table: the rows behind it move.
    list->setEditText(QStringLiteral("Mittelwert Säure"));
    weight->setText(QStringLiteral("12.5"));
    QTest::keyClick(list, Qt::Key_End);
    if (!add->isVisible()) {
        std::fprintf(stderr, "Add is not offered\n");
        return 1;
    }
    // Until the window has handled everything the click posted (the list's relayout and the
    // window's repaint among it).
    const auto settled = [] {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    };
    const double added = Micros([&] {
        QTest::mouseClick(add, Qt::LeftButton);
        settled();
    });
    list->setCurrentIndex(list->findText(QStringLiteral("Mittelwert Säure"), Qt::MatchExactly));
    QTest::keyClick(list, Qt::Key_End);
    const double removed = Micros([&] {
        QTest::mouseClick(remove, Qt::LeftButton);
        settled();
    });
    // The same name again, now that the list has been changed once.
    list->setEditText(QStringLiteral("Mittelwert Säure"));
    QTest::keyClick(list, Qt::Key_End);
    if (!add->isVisible()) {
        std::fprintf(stderr, "Add is not offered the second time\n");
        return 1;
    }
    const double addedLater = Micros([&] {
        QTest::mouseClick(add, Qt::LeftButton);
        settled();
    });
    std::printf("%.0f %.0f %.0f\n", added, removed, addedLater);
    // The save at the end is not this figure's; the copy goes with the folder.
    return 0;
}
