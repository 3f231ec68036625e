// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

// The ends of a session that do not pass through the window's close: each runs the save.
class SessionEndTest : public QObject {
    Q_OBJECT

private slots:
    void signalSavesAndEndsTheProgram_data();
    void signalSavesAndEndsTheProgram();
    void failedSaveIsReportedAndTheProgramStillEnds();
    void signalAfterAFailedLoadSaysNothingWasSaved();
    void signalIgnoredAtStartStaysIgnored();
    void sessionManagerRequestSavesAndTheProgramGoesOn();
    void displayLossSavesOnce_data();
    void displayLossSavesOnce();
    void displayLossOnAnotherThreadSavesOnTheWindowsThread();
};
