// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "window/BenchMenu.h"

#include "conversion/NumberErrors.h"
#include "widgets/HandlerGuard.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QShortcut>

namespace brelvix {

void StartBenchProgram() {
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("brelvix-bench"));
    if (!QProcess::startDetached(program, {})) {
        throw TProgramError(u"The bench calculations could not be started: " +
                            QDir::toNativeSeparators(program).toStdU16String());
    }
}

TBenchMenu::TBenchMenu(QWidget* window, TStart start)
    : QObject(window), window_(window),
      logo_(window->findChild<QWidget*>(QStringLiteral("Image1"))), menu_(new QMenu(window)),
      start_(std::move(start)) {
    action_ = menu_->addAction(QStringLiteral("Bench calculations…"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The menu shows the key; the shortcut below makes it work whatever has the focus.
    action_->setShortcutContext(Qt::WidgetShortcut);
    connect(action_, &QAction::triggered, this, [this] { RunHandler([this] { Start(); }); });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), window_);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, [this] {
        holdB_ = true;
        holdControl_ = true;
        RunHandler([this] { Start(); });
    });
    window_->installEventFilter(this);
    if (logo_) {
        logo_->installEventFilter(this);
    }
    qApp->installEventFilter(this);
}

void TBenchMenu::Start() {
    start_();
}

bool TBenchMenu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu:
        // A field's own menu has taken its event already; what reaches the window comes
        // from its background, a caption, a button or the logo.
        if (watched == window_ || (logo_ && watched == logo_)) {
            menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (holdB_ && key->key() == Qt::Key_B) {
            // A held key repeats as releases and presses; only the last release ends it.
            holdB_ = key->isAutoRepeat();
            return true;
        }
        if (holdControl_ && key->key() == Qt::Key_Control) {
            holdControl_ = false;
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            holdB_ = false;
            holdControl_ = false;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brelvix
