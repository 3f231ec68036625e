// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "app/Application.h"
#include "app/SessionEnd.h"
#include "app/UnsavedChangesOffer.h"
#include "app/Version.h"
#include "platform/AllocatorBounds.h"
#include "platform/EndingSignals.h"
#include "widgets/Pictures.h"
#include "window/BenchMenu.h"
#include "window/MainWindow.h"

using namespace brelvix;

namespace {

// Runs the program; the signal that ended it, 0 when the window was closed.
int Run(int argc, char** argv) {
    TApplication application(argc, argv);
    application.setWindowIcon(ProgramIcon());
    application.setDesktopFileName(QStringLiteral("org.example.brelvix"));

    // After the application, which takes the locale that the file's code set and the name
    // order follow.
    TCompoundFileSession compounds;
    // A save that cannot be made (the share gone, the lock held) keeps the changes on this
    // computer; the next start offers them back.
    compounds.SetKeepsUnsavedChanges(true);
    OfferUnsavedChanges(compounds.Path());
    TWindowEnvironment environment;
    environment.versionText = GetProgramVersion();
    TMainWindow window(compounds, std::move(environment)); // runs its start-up while still hidden
    // Ctrl+B and a right click beside the fields start the bench calculations.
    const TBenchMenu benchMenu(&window);
    const TSessionEnd sessionEnd([&compounds] { compounds.Save(); });
    window.show();
    application.exec();
    return sessionEnd.EndingSignal();
}

} // namespace

int main(int argc, char** argv) {
    platform::BoundAllocatorMemory();
    // Ended by a signal, the program dies by it once everything is cleaned up, so that a
    // shell or a session sees how it ended.
    if (const int ending = Run(argc, argv)) {
        platform::EndBySignal(ending);
    }
    return 0;
}
