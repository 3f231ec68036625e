// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

// The window at work: the worked example, the mode switch, completion, key filters, the
// database buttons, copy and close.
class BehaviourTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the tests through the meta-object and runs these private slots one after
    // another in the order they are declared here. A new test therefore needs only a declaration
    // in this section and a body; moving a line changes the running order.
    void workedTrace();
    void typedCapitalCompletesAndFindsTheName();
    void typedSmallLetterCompletesButOffersAdd();
    void backspaceDeselectsAndNextLetterSelectsAgain();
    void unmatchedLetterIsInsertedAndRunsNothing();
    void unitListCompletionKeepsTypedCase();
    void arrowKeySelectsAndShowsUpdate();
    void modeSwitchesFollowTheStateTable();
    void modeKeepsUserUnitsAndSize();
    void noFileStartsEmptyAndClosesToAZeroByteFile();
    void emptyFileStartsOnDnaInCompoundMode();
    // The _data ending ties this slot to the test of the same name: it is not run as a test itself
    // but fills the table first, and the test then runs once per row. Rename both together, or the
    // test loses its rows.
    void keyFiltersTurnCommasAndRefuseSecondPoints_data();
    void keyFiltersTurnCommasAndRefuseSecondPoints();
    void pastedTextBypassesTheFilter();
    void linesTheProgramWritesShowTheirStart();
    void buttonRuleForFoundChangedAndNucleicAcidNames();
    void addInsertsInNameOrder();
    void addWithRejectedWeightChangesNothing();
    void updateStoresTheTypedWeight();
    void deleteAnsweredYesNoAndOnNucleicAcids();
    void deleteOfTheOnlyEntryLeavesNoCompound();
    void copyPutsTheLineWithTabsOnTheClipboard();
    void closeSavesAndAFailingCloseKeepsTheWindowOpen();
    void closeKeepsWhatAnotherWindowSavedMeanwhile();
    void closeOverAFileThatBecameUnreadableKeepsTheWindowOpen();
    void brokenFileIsReportedAndKeptByteForByte_data();
    void brokenFileIsReportedAndKeptByteForByte();
    void closeAfterAFailedLoadAsksFirst();
    void startUpFailureComesAfterTheCaption_data();
    void startUpFailureComesAfterTheCaption();
    void largestWeightSurvivesACloseAndARestart();
    void activationFocusesTheCompoundField();
    void badPastedInputNeverShowsANonFiniteValue();
};
