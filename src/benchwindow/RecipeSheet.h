// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;

namespace brelvix {

// The bench sheet taken to the balance: the recipe, its strength, volume and date, each
// component with what to weigh or measure and a box to tick, the water, the note.
struct TRecipeSheet {
    QString recipe;
    QString strength;
    QString volume;
    QDate date;
    struct TRow {
        QString component;
        QString amount; // "4.00314 g"; a component without one says why
        QString detail; // "137 mM, 58.44 g/mol, compound file"
    };
    std::vector<TRow> rows;
    QString water; // "water to 500 ml"
    QString note;
};

// Draws the sheet on the device's pages (a printer, or a PDF writer), a new page where one is
// full.
void PaintRecipeSheet(const TRecipeSheet& sheet, QPagedPaintDevice& device);

} // namespace brelvix
