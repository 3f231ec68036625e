// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>

namespace brelvix {

// What the window takes from outside besides its compound file: the program's version,
// today's date, the delete question and the browser. The program uses the defaults; tests
// replace what they need.
struct TWindowEnvironment {
    QString versionText;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The modal "Warnung" questions; true for "&Ja".
    std::function<bool()> confirmDelete = AskDeleteQuestion;
    // Asked at a close after the compound file could not be read; "&Nein" is the default.
    std::function<bool()> confirmCloseUnsaved = AskCloseUnsavedQuestion;
    std::function<void(const QUrl&)> openUrl = OpenInBrowser;

    static bool AskDeleteQuestion();
    static bool AskCloseUnsavedQuestion();
    static void OpenInBrowser(const QUrl& url);
};

// The maker's web address, fixed at build time.
QUrl HomePage();

} // namespace brelvix
