// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "widgets/ComboBox.h"

#include "widgets/ListRows.h"
#include "widgets/TypedText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <limits>

namespace brelvix {

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(8);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // The list's size is fixed by the layout; measuring every entry would cost start-up
    // time in proportion to the compound table.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setView(new TListRows);
    // The wheel must not take the focus: it acts only on the list that has it.
    setFocusPolicy(Qt::StrongFocus);
    // QComboBox selects the entry equal to the typed text whenever its line edit finishes
    // editing: on losing the focus by Tab or click, on opening a list, under a dialog. The
    // user picked nothing there, so that path is cut.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // What remains of activated: a pick with the mouse in the open list, an arrow key in
    // the closed list, the wheel; the open list's keys are handled below.
    connect(this, &QComboBox::activated, this, &TComboBox::userSelected);
    view()->installEventFilter(this);
    view()->parentWidget()->installEventFilter(this);
}

void TComboBox::showPopup() {
    if (auto* rows = qobject_cast<TListRows*>(view())) {
        rows->FitRowHeight();
    }
    QComboBox::showPopup();
}

void TComboBox::Deselect() {
    const QString text = currentText();
    const int cursor = lineEdit()->cursorPosition();
    setCurrentIndex(-1); // also empties the text, which comes back below
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
}

void TComboBox::SetText(const QString& text) {
    setEditText(text);
}

void TComboBox::DeleteBackwards() {
    QLineEdit* edit = lineEdit();
    if (edit->text().isEmpty()) {
        return;
    }
    edit->backspace();
    Deselect();
}

std::optional<int> TComboBox::FindBeginning(const QString& text) const {
    if (beginningLookup_) {
        return beginningLookup_(text);
    }
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return std::nullopt;
}

bool TComboBox::CompleteTypedCharacter(const QString& typed) {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const qsizetype start =
        edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const qsizetype replaced = edit->hasSelectedText() ? edit->selectedText().size() : 0;
    const QString candidate = text.left(start) + typed + text.mid(start + replaced);
    const std::optional<int> found = FindBeginning(candidate);
    if (!found) {
        return false;
    }
    const int i = *found;
    const QString entry = itemText(i);
    const int before = currentIndex();
    setCurrentIndex(i);
    edit->setText(candidate + entry.mid(candidate.size()));
    edit->setSelection(static_cast<int>(candidate.size()),
                       static_cast<int>(entry.size() - candidate.size()));
    if (i != before) {
        emit userSelected();
    }
    return true;
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        DeleteBackwards();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter neither selects nor completes anything here.
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        QComboBox::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString typed = TypedText(*event);
    if (typed.size() == 1 && CompleteTypedCharacter(typed)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TComboBox::keyReleaseEvent(QKeyEvent* event) {
    QComboBox::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) {
        emit keyReleased();
    }
}

void TComboBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TComboBox::ShowSelectionInOpenList() {
    view()->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
}

bool TComboBox::OpenListKeyPress(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        hidePopup();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt) {
            hidePopup();
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The arrow keys have selected already; an entry the mouse pointer highlights
        // is picked as a click would.
        const int highlighted = view()->currentIndex().row();
        hidePopup();
        if (highlighted >= 0 && highlighted != currentIndex()) {
            setCurrentIndex(highlighted);
            emit userSelected();
        }
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        hidePopup();
        QApplication::sendEvent(this, event);
        return true;
    default:
        break;
    }
    // Everything else acts as in the closed list: arrow keys select and run the handler at
    // once, typing completes.
    keyPressEvent(event);
    if (view()->isVisible()) {
        ShowSelectionInOpenList();
    }
    return true;
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
    const bool openList = watched == view() || watched == view()->parentWidget();
    if (openList && view()->isVisible()) {
        if (event->type() == QEvent::ShortcutOverride) {
            // The open list's own filter takes Enter (picking the highlighted entry every
            // time), Escape, F4 and Alt+Down at this stage; claimed here, they come to
            // OpenListKeyPress as key presses.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            return OpenListKeyPress(static_cast<QKeyEvent*>(event));
        }
        if (event->type() == QEvent::KeyRelease) {
            keyReleaseEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace brelvix
