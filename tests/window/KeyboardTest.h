// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

// The window under the keyboard and the mouse, with every event sent through the
// application to the widget that has the focus (or to the open list): the tab order, the
// handlers that focus changes, open lists and dialogs must not start, the open list's
// keys, chords, the wheel, the delete question's buttons and fields without a length limit.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabAndShiftTabGoRoundFromEveryField();
    void tabIntoTheCompoundAndWeightFieldsRunsTheKeyUpCheck();
    void onlyTheUsersSelectionRunsAListsHandler_data();
    void onlyTheUsersSelectionRunsAListsHandler();
    void arrowKeysAndTypingActInTheOpenList();
    void aLongOpenListShowsTheRowsItsEntriesAreAt();
    void altAndSuperChordsPassTheKeyFilter_data();
    void altAndSuperChordsPassTheKeyFilter();
    void ctrlShortcutsStillWorkInTheNumberFields();
    void pastedDecimalCommasBecomePoints_data();
    void pastedDecimalCommasBecomePoints();
    void wheelActsOnlyOnTheFocusedList();
    void warningQuestionPutsJaLeftOnEveryDesktop_data();
    void warningQuestionPutsJaLeftOnEveryDesktop();
    void fieldsTakeTextOfAnyLength();
};
