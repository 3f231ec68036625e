// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The reference for start-up: a minimal Qt Widgets program that shows one empty
// 505 × 189 window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal 505x189"));
    window.setFixedSize(505, 189);
    window.show();
    return application.exec();
}
