// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundFilePlace.h"

#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>

namespace brelvix {

// What the window takes from outside: the program's version, today's date, the delete
// question, the browser and the compound file's place. The program uses the defaults;
// tests replace what they need.
struct TWindowEnvironment {
    QString versionText;
    // Empty: the program's own compound file, where findCompoundFile says.
    QString compoundFilename;
    std::function<TCompoundFilePlace()> findCompoundFile = [] { return FindCompoundFilePlace(); };
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The modal "Warnung" question; true for "&Ja".
    std::function<bool()> confirmDelete = AskDeleteQuestion;
    std::function<void(const QUrl&)> openUrl = OpenInBrowser;

    static bool AskDeleteQuestion();
    static void OpenInBrowser(const QUrl& url);
};

// The maker's web address, fixed at build time.
QUrl HomePage();

} // namespace brelvix
