// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

namespace brelvix {

// The application object: its title, and the error report. Every event is dispatched under
// the guard of widgets/HandlerGuard.h, as the last line of the error strategy stated there.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace brelvix
