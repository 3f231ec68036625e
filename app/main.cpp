/*
 * Builds the application object before the form, since Qt windows need one, shows the form and
 * runs the event loop; main returns 0 whatever exec() returned.
 */
#include "app/Application.h"
#include "app/Version.h"
#include "window/Form1.h"
#include "window/Pictures.h"

using namespace brelvix;

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.setWindowIcon(ProgramIcon());
    application.setDesktopFileName(QStringLiteral("org.example.brelvix"));

    TFormEnvironment environment;
    environment.versionText = GetProgramVersion();
    TForm1 form(std::move(environment)); // runs its creation handler while still hidden
    form.show();
    application.exec();
    return 0;
}
