// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "window/WindowEnvironment.h"

#include "compounds/CompoundFileSession.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>

namespace brelvix {

namespace {

// The question's buttons stand "&Ja" left of "&Nein" on every desktop; the desktop's own
// order (GNOME puts No first) is not asked.
class TFixedButtonOrderStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_DialogButtonLayout) {
            return QDialogButtonBox::WinLayout;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The platform's warning question with "&Ja" and "&Nein"; true for "&Ja".
bool AskWarningQuestion(const QString& text, bool yesIsDefault) {
    TFixedButtonOrderStyle buttonOrder; // outlives the box, which only borrows it
    // No parent: the platform centres the box on the screen.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warnung"), text, QMessageBox::NoButton);
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        buttons->setStyle(&buttonOrder);
    }
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yesIsDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace

bool TWindowEnvironment::AskDeleteQuestion() {
    return AskWarningQuestion(QStringLiteral("Delete compound from database?"), true);
}

bool TWindowEnvironment::AskCloseUnsavedQuestion() {
    return AskWarningQuestion(TUnreadFileError::Text() + QStringLiteral(". Close anyway?"), false);
}

void TWindowEnvironment::OpenInBrowser(const QUrl& url) {
    // The desktop reports its own failures; the program reports none.
    QDesktopServices::openUrl(url);
}

QUrl HomePage() {
    return QUrl(QStringLiteral(BRELVIX_HOME_PAGE));
}

} // namespace brelvix
