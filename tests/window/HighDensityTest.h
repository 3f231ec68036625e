// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

// The window on a screen of twice the density (the test's main sets the scale before the
// application starts): every picture is drawn from its drawing at twice the size, not
// enlarged from the small bitmap.
class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void picturesAreDrawnForTheScreen_data();
    void picturesAreDrawnForTheScreen();
};
