// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace brelvix {

// The application's title: the task bar's label and the error report's caption.
inline const QString kApplicationTitle = QStringLiteral("Quandrell - Brelvix");

// The message as the report shows it: a period is added when the last character's code
// is above that of ".".
QString ErrorReportText(const QString& message);

// The modal report: the message, the title as caption, the stop icon and one OK button.
void ShowErrorReport(const QString& message);

} // namespace brelvix
