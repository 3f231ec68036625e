// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "window/NumberFieldPaste.h"

#include "conversion/NumberText.h"
#include "qttext/QtText.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace brelvix {

TNumberFieldPaste::TNumberFieldPaste(QLineEdit* field) : QObject(field), field_(field) {
    field->installEventFilter(this);
}

void TNumberFieldPaste::Paste(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (field_->isReadOnly() || (pasted.isEmpty() && !field_->hasSelectedText())) {
        return;
    }
    field_->insert(ToQString(PastedNumberText(ToU16View(pasted))));
}

void TNumberFieldPaste::ShowContextMenu(const QPoint& globalPosition) {
    // The field's own menu, with its Paste taking the way of every other paste.
    QMenu* menu = field_->createStandardContextMenu();
    // The entry is known by what it is wired to, in any language.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), field_, SLOT(paste()))) {
            connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

bool TNumberFieldPaste::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            Paste(QClipboard::Clipboard);
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        if (field_->contextMenuPolicy() != Qt::DefaultContextMenu) {
            return false;
        }
        ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease:
        // A middle click inserts the selection where the press put the cursor.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            field_->deselect();
            Paste(QClipboard::Selection);
            return true;
        }
        return false;
    case QEvent::Drop:
        return Drop(static_cast<QDropEvent*>(event));
    default:
        return false;
    }
}

bool TNumberFieldPaste::Drop(QDropEvent* event) {
    // Text dragged in from a spreadsheet is pasted with the mouse: the field takes the drop
    // as ever, with the text it would have had pasted.
    const QMimeData* dragged = event->mimeData();
    if (!dragged->hasText()) {
        return false;
    }
    const QString text = ToQString(PastedNumberText(ToU16View(dragged->text())));
    if (text == dragged->text()) {
        return false;
    }
    QMimeData converted;
    converted.setText(text);
    QDropEvent drop(event->position(), event->possibleActions(), &converted, event->buttons(),
                    event->modifiers());
    drop.setDropAction(event->dropAction());
    QCoreApplication::sendEvent(field_, &drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
    return true;
}

} // namespace brelvix
