// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/RecipeSheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace brelvix {

// Lays the sheet out from top to bottom with one running position, y, which both local helpers
// advance: one prints a wrapped text and moves past it, the other draws a tick box and prints its
// text beside it through the first. Either starts a new page and sets y back to 0 when the rest of
// the page is too short. Fonts are measured against the device, so the layout follows its
// resolution.
void PaintRecipeSheet(const TRecipeSheet& sheet, QPagedPaintDevice& device) {
    QPainter painter(&device);
    const QRect page = painter.viewport();
    const int width = page.width();
    QFont title = painter.font();
    title.setPointSizeF(18);
    title.setBold(true);
    QFont body = painter.font();
    body.setPointSizeF(11);
    QFont small = body;
    small.setPointSizeF(9);

    int y = 0;
    auto line = [&](const QFont& font, const QString& text, int indent = 0) {
        painter.setFont(font);
        const QFontMetrics metrics(font, &device);
        const QRect bounds =
            metrics.boundingRect(QRect(indent, 0, width - indent, 10000), Qt::TextWordWrap, text);
        if (y + bounds.height() > page.height()) {
            device.newPage();
            y = 0;
        }
        painter.drawText(QRect(indent, y, width - indent, bounds.height()), Qt::TextWordWrap, text);
        y += bounds.height();
        return bounds.height();
    };

    line(title, sheet.recipe);
    line(body,
         QStringLiteral("Strength %1, volume %2, %3")
             .arg(sheet.strength, sheet.volume, sheet.date.toString(QStringLiteral("yyyy-MM-dd"))));
    y += QFontMetrics(body, &device).height();

    const QFontMetrics metrics(body, &device);
    const int box = metrics.height();
    const int indent = box * 2;
    auto row = [&](const QString& first, const QString& second) {
        // Three box heights hold the box with one body line and one small line, so a short row is
        // not parted from its box.
        if (y + box * 3 > page.height()) {
            device.newPage();
            y = 0;
        }
        // A box of 40 gives a pen of 3; below 12 the division gives 0, which the minimum raises to
        // 1.
        painter.setPen(QPen(Qt::black, qMax(1, box / 12)));
        painter.drawRect(QRect(0, y, box, box));
        const int top = y;
        line(body, first, indent);
        if (!second.isEmpty()) {
            line(small, second, indent);
        }
        y = qMax(y, top + box) + box / 2;
    };
    for (const TRecipeSheet::TRow& component : sheet.rows) {
        row(component.component + QStringLiteral(": ") + component.amount, component.detail);
    }
    row(sheet.water, {});
    if (!sheet.note.isEmpty()) {
        y += box / 2;
        line(body, QStringLiteral("Note: ") + sheet.note);
    }
}

} // namespace brelvix
