// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "window/MainWindow.h"

#include "window/ClickableLabel.h"
#include "window/ComboBox.h"
#include "window/HandlerGuard.h"
#include "window/NumberFieldPaste.h"
#include "window/TypedText.h"
#include "window/WindowManagerHold.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace brelvix {

TMainWindow::TMainWindow(TCompoundFileSession& session, TWindowEnvironment environment,
                         QWidget* parent)
    : QWidget(parent), session_(session), compounds_(session.Table()),
      environment_(std::move(environment)) {
    CreateControls();
    WireEvents();
    // The creation handler runs inside the constructor, not through an event, so it gets a
    // guard of its own; the window is created and shown whatever it reached.
    RunHandler([this] { FormCreate(); });
}

void TMainWindow::WireEvents() {
    auto guarded = [](auto handler) { return [handler] { RunHandler(handler); }; };
    connect(ComboBox1, &TComboBox::userSelected, this, guarded([this] { ComboBox1Click(); }));
    connect(ComboBox1, &TComboBox::keyReleased, this, guarded([this] { ComboBox1KeyUp(); }));
    connect(ComboBox2, &TComboBox::userSelected, this, guarded([this] { Calculate(); }));
    connect(ComboBox3, &TComboBox::userSelected, this, guarded([this] { Calculate(); }));
    connect(Edit2, &QLineEdit::textChanged, this, guarded([this] { Calculate(); }));
    connect(MolWeight_Edit, &QLineEdit::textChanged, this, guarded([this] { Calculate(); }));
    // Assistive technology can press a button the window hides; only a shown one runs.
    auto whenShown = [this, guarded](QToolButton* button, auto handler) {
        return guarded([this, button, handler] {
            if (button->isVisibleTo(this)) {
                handler();
            }
        });
    };
    connect(AddSpeedButton, &QToolButton::clicked, this,
            whenShown(AddSpeedButton, [this] { AddSpeedButtonClick(); }));
    connect(UpdateSpeedButton, &QToolButton::clicked, this,
            whenShown(UpdateSpeedButton, [this] { UpdateSpeedButtonClick(); }));
    connect(DeleteSpeedButton, &QToolButton::clicked, this,
            whenShown(DeleteSpeedButton, [this] { DeleteSpeedButtonClick(); }));
    connect(CopySpeedButton, &QToolButton::clicked, this,
            whenShown(CopySpeedButton, [this] { CopySpeedButtonClick(); }));
    connect(Image1, &TClickableLabel::clicked, this, guarded([this] { HyperlinkClick(); }));
    connect(Label7, &TClickableLabel::clicked, this, guarded([this] { HyperlinkClick(); }));
    Edit2->installEventFilter(this);
    MolWeight_Edit->installEventFilter(this);
    new TNumberFieldPaste(Edit2);
    new TNumberFieldPaste(MolWeight_Edit);
}

bool TMainWindow::event(QEvent* event) {
    // Qt reports activation also when a message box closes or the user comes back from
    // another program; the program has one form, so only the first activation counts.
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        const bool handled = QWidget::event(event);
        RunHandler([this] { FormActivate(); });
        return handled;
    }
    return QWidget::event(event);
}

bool TMainWindow::FilterNumberFieldKey(QLineEdit* field, QKeyEvent* event) {
    // Only what would be typed into the field passes the filter: Tab, Return, Escape and
    // the Ctrl shortcuts (copy, paste, undo) go on as they are; Alt and Super chords type.
    const QString typed = TypedText(*event);
    if (typed.isEmpty()) {
        return false;
    }
    for (const QChar key : typed) {
        std::optional<QChar> accepted;
        if (!RunHandler([&] {
                accepted = field == Edit2 ? Edit2KeyPress(key) : MolWeight_EditKeyPress(key);
            })) {
            return true;
        }
        if (accepted) {
            if (typed.size() == 1 && *accepted == key) {
                return false; // the field takes the key itself
            }
            field->insert(QString(*accepted));
        }
    }
    return true;
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit2 || watched == MolWeight_Edit) {
        auto* field = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::KeyPress) {
            return FilterNumberFieldKey(field, static_cast<QKeyEvent*>(event));
        }
        if (event->type() == QEvent::KeyRelease && watched == MolWeight_Edit &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            RunHandler([this] { MolWeight_EditKeyUp(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    // A close is accepted by default; it is only accepted here once the save returned.
    event->ignore();
    if (RunHandler([this] { FormClose(); })) {
        event->accept();
    }
}

void TMainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        KeepNormalSize();
    }
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Maximised, every control stays where it is; only the logo strip grows with the window.
    Image1->resize(Image1->width(), height());
    KeepNormalSize();
}

void TMainWindow::KeepNormalSize() {
    // The border is fixed: a window that is not maximised (or full screen) has the layout's
    // size, whatever a window manager or the user's drag asked for. A window manager that
    // holds one side ignores the request; the window then keeps that size, as maximised.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && size() != kClientSize &&
        !WindowManagerHoldsASide(*this)) {
        resize(kClientSize);
    }
}

} // namespace brelvix
