// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabUnit.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace brelvix {

// The kinds of field the bench pages are made of.

// A number field, with a point or a comma.
QLineEdit* NewNumberField(const QString& objectName, const QString& text, QWidget* parent);

// An editable list of the units of these kinds as the tool writes them; whatever spelling
// the tool reads may be typed instead, and its tooltip lists them. No completion: a typed
// "m" must stay "m" until the user says more.
QComboBox* NewUnitList(const QString& objectName, TQuantityKinds kinds, const QString& text,
                       const QString& accessibleName, QWidget* parent);

// The same with the units of a density (g/ml, kg/l, g/l) in the list.
QComboBox* NewDensityUnitList(const QString& objectName, const QString& text,
                              const QString& accessibleName, QWidget* parent);

// Enter in the list while it is open only chooses the entry: the page's Enter, which takes
// the line, waits until it is closed.
void ClaimEnterInOpenList(QComboBox* list);

// A number and its unit, shown side by side, as "500 ml" is read.
struct TNumberWithUnit {
    QLineEdit* number;
    QComboBox* unit;
    // "500 ml", or empty while the number is; blanks around either are not theirs.
    QString Text() const;
};
TNumberWithUnit NewNumberWithUnit(const QString& name, const QString& number, TQuantityKinds kinds,
                                  const QString& unit, const QString& unitAccessibleName,
                                  QWidget* parent);

} // namespace brelvix
