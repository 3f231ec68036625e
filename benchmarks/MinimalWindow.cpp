// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The reference for start-up: a minimal Qt Widgets program that shows one 505 × 189 window
// with a label and a text field, the least a window that takes input shows.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal 505x189"));
    window.setFixedSize(505, 189);
    QLabel label(QStringLiteral("Amount"), &window);
    label.move(8, 8);
    QLineEdit field(&window);
    field.setGeometry(8, 30, 200, 21);
    window.show();
    return application.exec();
}
