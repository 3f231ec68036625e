// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchFields.h"

#include "compounds/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace brelvix {

// Builds the input widgets of the bench pages: number fields, editable unit lists filled from
// LabUnitTexts(), and pairs of the two. NewNumberWithUnit() makes a pair through the other two
// builders, and TNumberWithUnit::Text() later joins what both hold into one text. Nothing is
// parsed or checked here; the texts go on as typed.
QLineEdit* NewNumberField(const QString& objectName, const QString& text, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 14);
    return field;
}

QComboBox* NewUnitList(const QString& objectName, TQuantityKinds kinds, const QString& text,
                       const QString& accessibleName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    for (const std::u16string_view unit : LabUnitTexts(kinds)) {
        list->addItem(ToQString(unit));
    }
    // The first item added to a list becomes current by itself, so the choice is set outright: a
    // text not in the list gives index -1. The edit text comes last because a change of index
    // overwrites it; an empty preset thus stays empty.
    list->setCurrentIndex(list->findText(text));
    list->setEditText(text);
    list->setAccessibleName(accessibleName);
    list->setMinimumContentsLength(8);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

QString TNumberWithUnit::Text() const {
    const QString typed = number->text();
    return typed.isEmpty() ? QString() : typed + QLatin1Char(' ') + unit->currentText();
}

// The list's object name is derived from the number's: "volume" is joined by "volumeUnit". The
// unit needs an accessible name of its own, as a row's label names only its first widget.
TNumberWithUnit NewNumberWithUnit(const QString& name, const QString& number, TQuantityKinds kinds,
                                  const QString& unit, const QString& unitAccessibleName,
                                  QWidget* parent) {
    TNumberWithUnit fields;
    fields.number = NewNumberField(name, number, parent);
    fields.unit =
        NewUnitList(name + QStringLiteral("Unit"), kinds, unit, unitAccessibleName, parent);
    return fields;
}

} // namespace brelvix
