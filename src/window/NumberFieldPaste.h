// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QClipboard>
#include <QObject>

class QDropEvent;
class QLineEdit;

namespace brelvix {

// Pasting into the amount or the weight field: Ctrl+V, Shift+Insert, the context menu's
// Paste, a middle click and text dropped on the field insert the pasted text with its
// decimal commas made points (where it holds no point), as typing them would. Everything
// else about the paste stays the field's.
class TNumberFieldPaste : public QObject {
public:
    explicit TNumberFieldPaste(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paste(QClipboard::Mode mode);
    void ShowContextMenu(const QPoint& globalPosition);
    bool Drop(QDropEvent* event);

    QLineEdit* field_;
};

} // namespace brelvix
