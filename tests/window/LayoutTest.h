// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

// The window as built: places, texts, fonts, colours, hints, focus order and caption.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controlGeometryAndHints_data();
    void controlGeometryAndHints();
    void fontsAndColours_data();
    void fontsAndColours();
    void layoutStateStaysAfterFailedLoad();
    void tabOrderVisitsTheSixFields();
    void captionCarriesVersionAndYear();
    void drawingOrderPutsFieldsOnTop();
    void maximisingKeepsControlsInPlace();
    void normalWindowReturnsToItsSize_data();
    void normalWindowReturnsToItsSize();
    void logoAndAddressOpenTheHomePage();
    void buttonsTakeNoFocusAndShowTheirPictures();
};
