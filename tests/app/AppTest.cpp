// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "SessionEndTest.h"
#include "app/Application.h"
#include "app/ErrorReport.h"
#include "app/Version.h"
#include "conversion/NumberErrors.h"
#include "widgets/HandlerGuard.h"
#include "window/MainWindow.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace brelvix;

namespace {

// An object whose event handler fails, as a handler of the window may.
class TFailingObject : public QObject {
public:
    int handled = 0;

protected:
    // A User event stands for the failing handler, and every other event gets QObject's normal
    // handling.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            // The count rises before the throw, so a test can tell that the handler was reached
            // although it never returns normally.
            ++handled;
            throw TConvertError(u"abc");
        }
        return QObject::event(event);
    }
};

} // namespace

class AppTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a message with the text to be shown. A period is added after a letter, a
    // digit, a question mark or a colon; the other end characters listed here leave the message as
    // it is.
    void periodRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "'abc' ist kein gültiger Gleitkommawert"
                                << "'abc' ist kein gültiger Gleitkommawert.";
        QTest::newRow("digit") << "Fehler 5"
                               << "Fehler 5.";
        QTest::newRow("question mark") << "Warum?"
                                       << "Warum?.";
        QTest::newRow("colon") << "Grund:"
                               << "Grund:.";
        QTest::newRow("period") << "Schon da."
                                << "Schon da.";
        QTest::newRow("exclamation") << "Already present!"
                                     << "Already present!";
        QTest::newRow("comma") << "eins,"
                               << "eins,";
        QTest::newRow("hyphen") << "eins-"
                                << "eins-";
        QTest::newRow("parenthesis") << "(eins)"
                                     << "(eins)";
        QTest::newRow("quotation mark") << "\"eins\""
                                        << "\"eins\"";
        QTest::newRow("blank") << "eins "
                               << "eins ";
        // An empty message has no last character to judge and stays empty, rather than becoming a
        // lone period.
        QTest::newRow("empty") << ""
                               << "";
        // The umlaut stands inside the word and the last character is a plain f, so the row
        // expects the period added and the ü unharmed.
        QTest::newRow("umlaut") << "Gleitkommaüberlauf"
                                << "Gleitkommaüberlauf.";
    }
    void periodRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorReportText(message), shown);
    }

    void versionComesFromTheBuild() {
        // Tied to the build's version number: raising that means changing this text too.
        QCOMPARE(GetProgramVersion(), QStringLiteral("1.0"));
        QCOMPARE(VersionText(10, 20), QStringLiteral("10.20"));
    }

    void applicationCarriesTheTitleButNoDisplayName() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quandrell - Brelvix"));
        // A display name would be appended to every caption on X11.
        TCompoundFileSession compounds;
        // Declared after the session it is built on, so it is destroyed first.
        TMainWindow mainWindow(compounds);
        QVERIFY(mainWindow.windowTitle().startsWith(QStringLiteral("Brelvix ")));
        QVERIFY(!mainWindow.windowTitle().contains(QStringLiteral("Quandrell - Brelvix")));
    }

    void reportIsAModalStopBoxWithTheTitle() {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        // Queued before the report is shown, because ShowErrorReport blocks until its box is
        // closed. The timer fires inside the box's own event loop, copies out what the box shows
        // and then clicks OK, which lets the test continue.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            box->button(QMessageBox::Ok)->click();
        });
        ShowErrorReport(QStringLiteral("'abc' ist kein gültiger Gleitkommawert"));
        QCOMPARE(title, QStringLiteral("Quandrell - Brelvix"));
        // The message went in without a period and is shown with one, so the report applies the
        // rule that periodRule checks.
        QCOMPARE(text, QStringLiteral("'abc' ist kein gültiger Gleitkommawert."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons.size(), 1);
    }

    void errorLeavingAnEventIsReportedAndTheProgramGoesOn() {
        QStringList reported;
        // The recorder takes the place of the modal box, which would wait for a click. It refers
        // to the local list, so it must not stay installed after this function returns.
        SetErrorPresenter([&](const QString& message) { reported << message; });
        TFailingObject object;
        QEvent first(QEvent::User);
        QEvent second(QEvent::User);
        // sendEvent delivers at once, so the counter and the list are up to date when it returns.
        // The second event shows that the first error did not stop delivery.
        QCoreApplication::sendEvent(&object, &first);
        QCoreApplication::sendEvent(&object, &second);
        QCOMPARE(object.handled, 2);
        // The presenter receives the bare message; the closing period is added only when the
        // report is shown.
        QCOMPARE(reported, QStringList({"'abc' ist kein gültiger Gleitkommawert",
                                        "'abc' ist kein gültiger Gleitkommawert"}));
        SetErrorPresenter(ShowErrorReport);
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    AppTest test;
    SessionEndTest sessionEnd;
    const int failed = QTest::qExec(&test, argc, argv);
    // The second suite runs even if the first had failures, and the counts are added: 2 and 1
    // failed tests return 3, and only 0 means that both passed.
    return failed + QTest::qExec(&sessionEnd, argc, argv);
}

#include "AppTest.moc"
