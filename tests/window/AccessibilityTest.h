// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

// The window as assistive technology meets it through Qt's accessibility interfaces (the
// ones a screen reader reads over AT-SPI): names, roles, the open lists, and what pressing
// a control through them does.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasItsNameAndRole_data();
    void everyControlHasItsNameAndRole();
    void theWeightFieldIsNamedByItsCaptionInEachMode();
    void theLogoAndTheAddressAreOneLink();
    void openListsAreListsOfListItems_data();
    void openListsAreListsOfListItems();
    void pressingThroughAssistiveTechnologyIsAClickOnAShownControl();
};
