// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace brelvix {

// Starts brelvix-bench from the folder of this program; a running one comes to the front
// instead (it sees to that itself). Throws TProgramError when it cannot be started.
void StartBenchProgram();

// The main window's way to the bench calculations: "Bench calculations…" in the menu of a
// right click on the window's background or its logo strip, and Ctrl+B. Neither reaches a
// handler of the window: a field keeps its own menu, and the key releases that end Ctrl+B
// are not passed on, so no key-up check runs for them.
class TBenchMenu : public QObject {
    Q_OBJECT

public:
    using TStart = std::function<void()>;
    // The window must outlive this.
    explicit TBenchMenu(QWidget* window, TStart start = StartBenchProgram);

    QMenu* Menu() const { return menu_; }
    QAction* Action() const { return action_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();

    QWidget* window_;
    QWidget* logo_;
    QMenu* menu_;
    QAction* action_;
    TStart start_;
    // After Ctrl+B: the releases of B and of Ctrl still to come, in either order.
    bool holdB_ = false;
    bool holdControl_ = false;
};

} // namespace brelvix
