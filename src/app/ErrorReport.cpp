// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "app/ErrorReport.h"

#include <QMessageBox>

namespace brelvix {

QString ErrorReportText(const QString& message) {
    // back() needs a character, so emptiness is tested first. "Failed" gains a period; "Failed!"
    // does not, as "!" sorts below ".".
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void ShowErrorReport(const QString& message) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, ErrorReportText(message),
                    QMessageBox::Ok);
    // Blocks until the user closes the box.
    box.exec();
}

} // namespace brelvix
