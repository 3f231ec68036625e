// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "WindowControls.h"
#include "widgets/HandlerGuard.h"
#include "window/MainWindow.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

namespace brelvix::test {

// A window over a compound file in a temporary folder, with the delete question, the close
// question, the browser and the error report replaced by recorders.
class TMainWindowFixture {
public:
    // The file of the worked example, as the program writes it: example_compounds.txt, the
    // one copy that the widget tests and the scripts that drive the real program share.
    static QByteArray TraceFile() {
        QFile file(QStringLiteral(BRELVIX_EXAMPLE_COMPOUNDS));
        if (!file.open(QIODevice::ReadOnly)) {
            qFatal("cannot read %s", BRELVIX_EXAMPLE_COMPOUNDS);
        }
        return file.readAll();
    }

    explicit TMainWindowFixture(const QByteArray* fileBytes = nullptr) {
        path = folder.filePath(QStringLiteral("compounds.txt"));
        if (fileBytes) {
            WriteFile(*fileBytes);
        }
        SetErrorPresenter([this](const QString& message) { errors << message; });
    }
    ~TMainWindowFixture() { SetErrorPresenter(nullptr); }

    void WriteFile(const QByteArray& bytes) const {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QByteArray ReadFile() const {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    TMainWindow& Create() {
        mainWindow.reset();
        session = std::make_unique<TCompoundFileSession>(place ? place()
                                                               : TCompoundFilePlace{path, {}, {}});
        TWindowEnvironment environment;
        environment.versionText = QStringLiteral("1.0");
        environment.today = [] { return QDate(2026, 12, 31); };
        environment.confirmDelete = [this] {
            ++questions;
            return realQuestion ? TWindowEnvironment::AskDeleteQuestion() : answer;
        };
        environment.confirmCloseUnsaved = [this] {
            ++closeQuestions;
            return realQuestion ? TWindowEnvironment::AskCloseUnsavedQuestion() : closeAnswer;
        };
        environment.openUrl = [this](const QUrl& url) { opened << url; };
        mainWindow = std::make_unique<TMainWindow>(*session, std::move(environment));
        return *mainWindow;
    }
    // The table the window shows.
    TCompoundTable& Compounds() { return session->Table(); }

    QTemporaryDir folder;
    QString path;
    // Set: the window finds its file's place itself, as the program does, here.
    std::function<TCompoundFilePlace()> place;
    QStringList errors;
    bool answer = true;
    // The answer to the question at a close after a failed load.
    bool closeAnswer = true;
    // The real modal questions instead of the recorded answers.
    bool realQuestion = false;
    int questions = 0;
    int closeQuestions = 0;
    QList<QUrl> opened;
    std::unique_ptr<TCompoundFileSession> session;
    std::unique_ptr<TMainWindow> mainWindow;
};

} // namespace brelvix::test
