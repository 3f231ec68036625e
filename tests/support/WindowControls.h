// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "widgets/ComboBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <QWidget>

namespace brelvix::test {

// A control of a window by its object name, as a user's tool would find it. A missing one
// ends the run: every test after it would only report the same.
template <typename T = QWidget> T* Control(const QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name, Qt::FindDirectChildrenOnly);
    if (!control) {
        qFatal("no control %s of that kind in the window", qPrintable(name));
    }
    return control;
}

// The main window's controls, found by their object names and named by them.
struct TWindowControls {
    explicit TWindowControls(const QWidget& window)
        : Edit1(Control<QLineEdit>(window, QStringLiteral("Edit1"))),
          ComboBox1(Control<TComboBox>(window, QStringLiteral("ComboBox1"))),
          Edit2(Control<QLineEdit>(window, QStringLiteral("Edit2"))),
          ComboBox2(Control<TComboBox>(window, QStringLiteral("ComboBox2"))),
          ComboBox3(Control<TComboBox>(window, QStringLiteral("ComboBox3"))),
          MolWeight_Edit(Control<QLineEdit>(window, QStringLiteral("MolWeight_Edit"))),
          Label4(Control<QLabel>(window, QStringLiteral("Label4"))),
          Image1(Control<QLabel>(window, QStringLiteral("Image1"))),
          Label7(Control<QLabel>(window, QStringLiteral("Label7"))),
          AddSpeedButton(Control<QToolButton>(window, QStringLiteral("AddSpeedButton"))),
          UpdateSpeedButton(Control<QToolButton>(window, QStringLiteral("UpdateSpeedButton"))),
          DeleteSpeedButton(Control<QToolButton>(window, QStringLiteral("DeleteSpeedButton"))),
          CopySpeedButton(Control<QToolButton>(window, QStringLiteral("CopySpeedButton"))) {}

    QLineEdit* const Edit1;
    TComboBox* const ComboBox1;
    QLineEdit* const Edit2;
    TComboBox* const ComboBox2;
    TComboBox* const ComboBox3;
    QLineEdit* const MolWeight_Edit;
    QLabel* const Label4;
    QLabel* const Image1;
    QLabel* const Label7;
    QToolButton* const AddSpeedButton;
    QToolButton* const UpdateSpeedButton;
    QToolButton* const DeleteSpeedButton;
    QToolButton* const CopySpeedButton;
};

// Which of Add, Update, Delete are visible, as "AUD" with "-" for hidden.
inline QString Buttons(const QWidget& window) {
    const TWindowControls ui(window);
    return QString(ui.AddSpeedButton->isVisibleTo(&window) ? "A" : "-") +
           (ui.UpdateSpeedButton->isVisibleTo(&window) ? "U" : "-") +
           (ui.DeleteSpeedButton->isVisibleTo(&window) ? "D" : "-");
}

} // namespace brelvix::test
