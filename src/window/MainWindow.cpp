// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "window/MainWindow.h"

#include "conversion/NumberText.h"
#include "qttext/QtText.h"
#include "widgets/ComboBox.h"
#include "widgets/HandlerGuard.h"
#include "widgets/TypedText.h"
#include "window/ClickableLabel.h"
#include "window/NumberFieldPaste.h"
#include "window/WindowManagerHold.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

namespace brelvix {

namespace {

// The number fields' key filter, against the field's text before the key.
std::optional<QChar> FilterNumberKey(QChar key, const QString& fieldText) {
    const auto accepted = FilterNumericKey(key.unicode(), ToU16View(fieldText));
    return accepted ? std::optional<QChar>(QChar(*accepted)) : std::nullopt;
}

} // namespace

TMainWindow::TMainWindow(TCompoundFileSession& session, TWindowEnvironment environment,
                         QWidget* parent)
    : QWidget(parent), session_(session), compounds_(session.Table()),
      environment_(std::move(environment)) {
    CreateControls();
    ConnectControls();
    // The start-up runs inside the constructor, not through an event, so it gets a guard of
    // its own; the window is created and shown whatever it reached.
    RunHandler([this] { Start(); });
}

void TMainWindow::ConnectControls() {
    ConnectGuarded(compoundList_, &TComboBox::userSelected, this,
                   &TMainWindow::ShowSelectedCompound);
    ConnectGuarded(compoundList_, &TComboBox::keyReleased, this,
                   &TMainWindow::UpdateDatabaseButtons);
    ConnectGuarded(sourceUnitList_, &TComboBox::userSelected, this, &TMainWindow::Recalculate);
    ConnectGuarded(targetUnitList_, &TComboBox::userSelected, this, &TMainWindow::Recalculate);
    ConnectGuarded(amountField_, &QLineEdit::textChanged, this, &TMainWindow::Recalculate);
    ConnectGuarded(weightField_, &QLineEdit::textChanged, this, &TMainWindow::Recalculate);
    // Assistive technology can press a button the window hides; only a shown one runs.
    const auto connectButton = [this](QToolButton* button, void (TMainWindow::*rule)()) {
        connect(button, &QToolButton::clicked, this, [this, button, rule] {
            if (button->isVisibleTo(this)) {
                RunHandler([this, rule] { (this->*rule)(); });
            }
        });
    };
    connectButton(addButton_, &TMainWindow::AddCompound);
    connectButton(updateButton_, &TMainWindow::UpdateCompoundWeight);
    connectButton(deleteButton_, &TMainWindow::DeleteSelectedCompound);
    connectButton(copyButton_, &TMainWindow::CopyResultLine);
    ConnectGuarded(logo_, &TClickableLabel::clicked, this, &TMainWindow::OpenHomePage);
    ConnectGuarded(homePageLink_, &TClickableLabel::clicked, this, &TMainWindow::OpenHomePage);
    // Typed keys pass the number filter, and the weight field's released keys run the
    // database buttons' check, before the fields take them.
    amountField_->installEventFilter(this);
    weightField_->installEventFilter(this);
    new TNumberFieldPaste(amountField_);
    new TNumberFieldPaste(weightField_);
}

bool TMainWindow::event(QEvent* event) {
    // Qt reports activation also when a message box closes or the user comes back from
    // another program; the program has one window, so only the first activation counts.
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        const bool handled = QWidget::event(event);
        RunHandler([this] { FocusCompoundField(); });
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
        if (!RunHandler([&] { accepted = FilterNumberKey(key, field->text()); })) {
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
    if (watched == amountField_ || watched == weightField_) {
        auto* field = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::KeyPress) {
            return FilterNumberFieldKey(field, static_cast<QKeyEvent*>(event));
        }
        if (event->type() == QEvent::KeyRelease && watched == weightField_ &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            RunHandler([this] { UpdateDatabaseButtons(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    // A close is accepted by default; it is only accepted here once the save returned. The
    // save touches no control, as it also runs at the end of a desktop session (SessionEnd).
    event->ignore();
    if (!session_.IsLoaded()) {
        // Nothing can be saved: the user decides, never a silent loss.
        if (environment_.confirmCloseUnsaved()) {
            event->accept();
        }
        return;
    }
    if (RunHandler([this] { session_.Save(); })) {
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
    logo_->resize(logo_->width(), height());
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
