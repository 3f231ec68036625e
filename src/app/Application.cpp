// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "app/Application.h"

#include "app/ErrorReport.h"
#include "widgets/HandlerGuard.h"

namespace brelvix {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The title goes into the application name, not the display name: on X11 a display
    // name would be appended to every window caption.
    setApplicationName(kApplicationTitle);
    SetErrorPresenter(ShowErrorReport);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // The last line of the error strategy that widgets/HandlerGuard.h describes.
    bool result = false;
    RunHandler([&] { result = QApplication::notify(receiver, event); });
    return result;
}

} // namespace brelvix
