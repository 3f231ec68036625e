#include "window/FormEnvironment.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace brelvix {

bool TFormEnvironment::AskDeleteQuestion() {
    // No parent: the platform centres the box on the screen.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warnung"),
                    QStringLiteral("Delete compound from database?"), QMessageBox::NoButton);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void TFormEnvironment::OpenInBrowser(const QUrl& url) {
    // The desktop reports its own failures; the program reports none.
    QDesktopServices::openUrl(url);
}

QUrl HomePage() {
    return QUrl(QStringLiteral(BRELVIX_HOME_PAGE));
}

} // namespace brelvix
