// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "LayoutTest.h"

#include "MainWindowFixture.h"
#include "widgets/ComboBox.h"
#include "window/ClickableLabel.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// A file whose load fails keeps the window in the state its layout gives it.
const QByteArray kBrokenFile = "X\tnot a number\r\n";

// Renders the widget itself, so windows lying over it on the screen don't matter. The point is in
// the widget's own coordinates and is used as an image pixel, which matches only at a device pixel
// ratio of 1.
QColor PixelAt(QWidget* widget, QPoint point) {
    return widget->grab().toImage().pixelColor(point);
}

} // namespace

// The expected state after a failed load, one row for each control. A null text (none) means that
// the text is not checked, while "" is an empty but non-null string: it demands that the field is
// really empty.
void LayoutTest::controlGeometryAndHints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    const QString none;
    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 51, 189) << true << none << none;
    QTest::newRow("Label5") << "Label5" << QRect(88, 8, 30, 14) << true << "Select" << none;
    // This button and DeleteSpeedButton share one rectangle, so only one of them may be visible at
    // a time. After a failed load it is the delete button that shows.
    QTest::newRow("AddSpeedButton") << "AddSpeedButton" << QRect(58, 26, 24, 24) << false << none
                                    << "Add as new entry to database";
    QTest::newRow("DeleteSpeedButton")
        << "DeleteSpeedButton" << QRect(58, 26, 24, 24) << true << none << "Delete from database";
    QTest::newRow("ComboBox1")
        << "ComboBox1" << QRect(88, 24, 409, 24) << true << "ComboBox1"
        << "Choose compound or enter a new name and confirm with button to the left of this "
           "combobox";
    QTest::newRow("Label4") << "Label4" << QRect(88, 56, 18, 14) << true << "MW" << none;
    QTest::newRow("Label1") << "Label1" << QRect(200, 56, 37, 14) << true << "Amount" << none;
    QTest::newRow("Label2") << "Label2" << QRect(296, 56, 66, 14) << true
                            << "Convert from:" << none;
    QTest::newRow("Label3") << "Label3" << QRect(400, 56, 53, 14) << true << "Convert to:" << none;
    QTest::newRow("UpdateSpeedButton") << "UpdateSpeedButton" << QRect(60, 74, 24, 24) << false
                                       << none << "Update molecular weight in database";
    QTest::newRow("MolWeight_Edit")
        << "MolWeight_Edit" << QRect(88, 72, 89, 22) << true << "" << none;
    QTest::newRow("Edit2") << "Edit2" << QRect(200, 72, 89, 22) << true << "1" << none;
    QTest::newRow("ComboBox2") << "ComboBox2" << QRect(296, 72, 97, 24) << true << "" << none;
    QTest::newRow("ComboBox3") << "ComboBox3" << QRect(400, 72, 97, 24) << true << "" << none;
    QTest::newRow("Label6") << "Label6" << QRect(88, 104, 30, 14) << true << "Result" << none;
    QTest::newRow("CopySpeedButton")
        << "CopySpeedButton" << QRect(60, 120, 24, 24) << true << none << "Copy";
    QTest::newRow("Edit1") << "Edit1" << QRect(88, 120, 409, 22) << true << "" << none;
}

// Each row gets a fresh window, so no row depends on what another left behind. QCOMPARE and
// QVERIFY leave the function at the first failure, so a wrong place hides any later mismatch in
// text or hint.
void LayoutTest::controlGeometryAndHints() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    TMainWindowFixture fixture(&kBrokenFile);
    TMainWindow& mainWindow = fixture.Create();
    // isVisible() is true only when the window itself is shown; without this call every row that
    // expects a visible control would fail.
    mainWindow.show();
    QWidget* control = Control(mainWindow, name);
    // The null text sorts out Image1, which is a label too but holds a picture. It goes to the
    // exact comparison below, as fields, lists and buttons do.
    if (auto* label = qobject_cast<QLabel*>(control); label && !text.isNull()) {
        // A label stands at its place and is as large as its text needs in its font: the
        // listed size is what Arial needs, Liberation Sans may need a pixel more.
        QCOMPARE(label->pos(), geometry.topLeft());
        // The bounding rectangle covers the drawn glyphs and the horizontal advance is how far the
        // pen moves. Either may be the larger, so the width has to satisfy both.
        const QRect needed = label->fontMetrics().boundingRect(text);
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(text) &&
                     label->width() >= needed.width() && label->height() >= needed.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(label->width()).arg(label->height())));
        // The upper bound keeps a label from growing into its surroundings: Label1, listed as 37 x
        // 14, may measure up to 41 x 18.
        QVERIFY(label->width() <= geometry.width() + 4);
        QVERIFY(label->height() <= geometry.height() + 4);
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    QCOMPARE(control->isVisible(), visible);
    // Qt compares a null and an empty string as equal, so a row with none passes for a control
    // without a tool tip.
    QCOMPARE(control->toolTip(), hint);
    // Tool buttons and Image1 match none of these branches, so their text column goes unused.
    if (auto* label = qobject_cast<QLabel*>(control); label && !text.isNull()) {
        QCOMPARE(label->text(), text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(edit->text(), text);
    } else if (auto* list = qobject_cast<TComboBox*>(control)) {
        QCOMPARE(list->currentText(), text);
        // With the load failed, none of the three lists has an entry, even though ComboBox1 shows
        // a text.
        QCOMPARE(list->count(), 0);
    }
}

// Each background point has to miss glyphs and borders, or the test would read the wrong colour.
// Edit2, for example, holds only "1" and is probed at x = 60.
void LayoutTest::fontsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QPoint>("backgroundAt");
    QTest::addColumn<QColor>("background");
    // QColor built from a QRgb ignores the alpha byte and is opaque, so 0xFFFF00 is solid yellow
    // and can equal a colour read from a grabbed image.
    const QColor yellow(QRgb(0xFFFF00)), white(QRgb(0xFFFFFF)), black(QRgb(0x000000)),
        maroon(QRgb(0x800000)), paleBlue(QRgb(0xF2F2FF));
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        QTest::newRow(label) << label << 11 << false << yellow << QPoint(1, 12) << black;
    }
    QTest::newRow("Label6") << "Label6" << 11 << false << white << QPoint(1, 12) << black;
    QTest::newRow("Label7") << "Label7" << 24 << true << white << QPoint(0, 0) << black;
    QTest::newRow("Edit1") << "Edit1" << 13 << false << black << QPoint(200, 11) << white;
    QTest::newRow("MolWeight_Edit")
        << "MolWeight_Edit" << 13 << false << maroon << QPoint(60, 11) << paleBlue;
    QTest::newRow("Edit2") << "Edit2" << 13 << false << black << QPoint(60, 11) << paleBlue;
    QTest::newRow("ComboBox1") << "ComboBox1" << 13 << false << maroon << QPoint(300, 12)
                               << paleBlue;
    QTest::newRow("ComboBox2") << "ComboBox2" << 13 << false << black << QPoint(40, 12) << paleBlue;
    QTest::newRow("ComboBox3") << "ComboBox3" << 13 << false << black << QPoint(40, 12) << paleBlue;
}

void LayoutTest::fontsAndColours() {
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, underline);
    QFETCH(QColor, text);
    QFETCH(QPoint, backgroundAt);
    QFETCH(QColor, background);
    TMainWindowFixture fixture(&kBrokenFile);
    TMainWindow& mainWindow = fixture.Create();
    mainWindow.show();
    QWidget* control = Control(mainWindow, name);
    // font() gives the family that was asked for; QFontInfo below gives the one the system really
    // found. Both are checked, because a missing Arial may be replaced only by Liberation Sans.
    QCOMPARE(control->font().family(), QStringLiteral("Arial"));
    QVERIFY2(
        QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(control->font()).family()),
        qPrintable(QFontInfo(control->font()).family()));
    // pixelSize() is -1 for a font set in points, so this also demands that the size is given in
    // pixels, independent of the screen's resolution.
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().underline(), underline);
    // The text colour is read where each kind of control keeps it: labels in their palette, lists
    // in the palette of their inner line edit, and plain fields in their style sheet.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->palette().color(QPalette::WindowText), text);
    } else if (auto* list = qobject_cast<TComboBox*>(control)) {
        QCOMPARE(list->lineEdit()->palette().color(QPalette::Text), text);
    } else {
        // name() yields lower-case hex, so maroon is looked for as "color: #800000". A style sheet
        // that spells the colour otherwise, or without the space, fails here.
        QVERIFY(control->styleSheet().contains(QStringLiteral("color: ") + text.name()));
    }
    // The background is measured on the drawn pixels, so it holds whether a palette or a style
    // sheet sets it.
    QCOMPARE(PixelAt(control, backgroundAt), background);
}

void LayoutTest::layoutStateStaysAfterFailedLoad() {
    TMainWindowFixture fixture(&kBrokenFile);
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    // The window is never shown here: the load has already run when Create() returns. It must
    // report exactly one error, quoting the text after the tab.
    QCOMPARE(fixture.errors, QStringList{"'not a number' ist kein gültiger Gleitkommawert"});
    QCOMPARE(ui.Label4->text(), QStringLiteral("MW"));
    QCOMPARE(ui.ComboBox1->currentText(), QStringLiteral("ComboBox1"));
    QCOMPARE(ui.Edit1->text(), QString());
    QCOMPARE(fixture.Compounds().Count(), 0);
    // The close leaves the file alone for the user to mend.
    QVERIFY(mainWindow.close());
    // The comparison is byte for byte, including the line ending "\r\n".
    QCOMPARE(fixture.ReadFile(), kBrokenFile);
}

void LayoutTest::tabOrderVisitsTheSixFields() {
    TMainWindowFixture fixture;
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    QStringList order;
    QWidget* widget = ui.Edit1;
    do {
        // The focus chain also holds widgets the user doesn't reach as fields of their own, such
        // as a list's inner line edit, whose parent is the list. isVisibleTo() is used because the
        // window isn't shown, where isVisible() would be false for everything.
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&mainWindow) &&
            widget->parentWidget() == &mainWindow) {
            order << widget->objectName();
        }
        // The chain is a ring, so the walk ends when it is back at Edit1. The test has to come
        // after the step, since the walk also starts there.
        widget = widget->nextInFocusChain();
    } while (widget != ui.Edit1);
    // Edit1 leads only because the walk starts with it; what counts is the cyclic order.
    QCOMPARE(order, QStringList({"Edit1", "ComboBox1", "Edit2", "ComboBox2", "ComboBox3",
                                 "MolWeight_Edit"}));
}

void LayoutTest::captionCarriesVersionAndYear() {
    TMainWindowFixture fixture;
    TMainWindow& mainWindow = fixture.Create();
    // The run of spaces is part of the caption and has to match exactly.
    QCOMPARE(mainWindow.windowTitle(),
             QStringLiteral("Brelvix 1.0            2026 Quandrell - Orvantis"));
    QCOMPARE(mainWindow.size(), QSize(505, 189));
}

void LayoutTest::drawingOrderPutsFieldsOnTop() {
    TMainWindowFixture fixture;
    TMainWindow& mainWindow = fixture.Create();
    QStringList order;
    // Qt keeps child widgets in stacking order, the last one on top. Creating, raising or lowering
    // a control in another order therefore changes this list.
    for (QObject* child : mainWindow.children()) {
        // Children that are not widgets, and widgets without an object name, are passed over.
        if (auto* widget = qobject_cast<QWidget*>(child);
            widget && !widget->objectName().isEmpty()) {
            order << widget->objectName();
        }
    }
    QCOMPARE(order, QStringList({"Label1", "Label2", "Label3", "Label6", "AddSpeedButton",
                                 "UpdateSpeedButton", "DeleteSpeedButton", "Label4", "Label5",
                                 "Image1", "Label7", "CopySpeedButton", "Edit1", "ComboBox1",
                                 "Edit2", "ComboBox2", "ComboBox3", "MolWeight_Edit"}));
}

void LayoutTest::maximisingKeepsControlsInPlace() {
    TMainWindowFixture fixture;
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    mainWindow.show();
    const QRect before = ui.Edit1->geometry();
    mainWindow.showMaximized();
    // The window system may apply the new state later, so the test polls instead of comparing at
    // once. The same goes for the return to normal below.
    QTRY_VERIFY(mainWindow.height() > 189);
    QCOMPARE(ui.Edit1->geometry(), before);
    // Image1 is the exception to the fixed places: it follows the window's height but keeps its
    // width of 51.
    QCOMPARE(ui.Image1->height(), mainWindow.height());
    QCOMPARE(ui.Image1->width(), 51);
    mainWindow.showNormal();
    QTRY_COMPARE(mainWindow.size(), QSize(505, 189));
    QCOMPARE(ui.Image1->height(), 189);
    // The logo is drawn unstretched from the top: its lowest 14 rows are not seen.
    QCOMPARE(ui.Image1->pixmap().size(), QSize(51, 203));
}

// The "wider" row keeps the height at 189, so a correction that looked at the height alone would
// fail it.
void LayoutTest::normalWindowReturnsToItsSize_data() {
    QTest::addColumn<QSize>("asked");
    QTest::newRow("larger") << QSize(800, 600);
    QTest::newRow("wider") << QSize(700, 189);
}

void LayoutTest::normalWindowReturnsToItsSize() {
    // Window managers offer maximise only to a window they may resize, so nothing caps the
    // size; a window that is not maximised goes back to its own size after every resize.
    QFETCH(QSize, asked);
    TMainWindowFixture fixture;
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    mainWindow.show();
    // QWIDGETSIZE_MAX is Qt's value for no upper limit. The minimum equals the window's own size,
    // so only larger sizes need to be undone.
    QCOMPARE(mainWindow.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(mainWindow.minimumSize(), QSize(505, 189));
    const QRect before = ui.ComboBox1->geometry();
    mainWindow.resize(asked);
    QTRY_COMPARE(mainWindow.size(), QSize(505, 189));
    mainWindow.showMaximized();
    QTRY_VERIFY(mainWindow.height() > 189);
    mainWindow.showNormal();
    // The same request again after a round trip through the maximised state, which must not leave
    // the window free to stay larger.
    mainWindow.resize(asked);
    QTRY_COMPARE(mainWindow.size(), QSize(505, 189));
    // Image1 follows the height, so it has to shrink back along with the window.
    QCOMPARE(ui.Image1->height(), 189);
    QCOMPARE(ui.ComboBox1->geometry(), before);
}

void LayoutTest::logoAndAddressOpenTheHomePage() {
    TMainWindowFixture fixture;
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    mainWindow.show();
    QCOMPARE(ui.Label7->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(ui.Image1->cursor().shape(), Qt::PointingHandCursor);
    // Without a position, mouseClick() presses and releases at the centre of the widget.
    QTest::mouseClick(ui.Label7, Qt::LeftButton);
    QTest::mouseClick(ui.Image1, Qt::LeftButton);
    // One entry for each click, so a click that opened the page twice would fail as well.
    QCOMPARE(fixture.opened, QList<QUrl>({HomePage(), HomePage()}));
    // The label shows the host alone, without scheme or path, so its text has to change together
    // with the address that HomePage() returns.
    QCOMPARE(ui.Label7->text(), HomePage().host());
}

void LayoutTest::buttonsTakeNoFocusAndShowTheirPictures() {
    TMainWindowFixture fixture;
    TMainWindow& mainWindow = fixture.Create();
    const TWindowControls ui(mainWindow);
    for (QToolButton* button :
         {ui.AddSpeedButton, ui.UpdateSpeedButton, ui.DeleteSpeedButton, ui.CopySpeedButton}) {
        // A click on a button thus leaves the focus in the field being edited, and Tab passes the
        // buttons by.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->icon().isNull());
        QVERIFY(!button->autoRaise());
    }
    QCOMPARE(ui.CopySpeedButton->iconSize(), QSize(18, 17));
    // White, the colour of the bottom-left pixel, is transparent in the pictures.
    const QImage plus = ui.AddSpeedButton->icon().pixmap(QSize(15, 15)).toImage();
    // In a 15 x 15 picture the rows run from 0 to 14, so (0, 14) is the bottom-left pixel. The
    // centre, (7, 7), has to stay opaque green, which shows that only the background was made
    // transparent.
    QCOMPARE(plus.pixelColor(0, 14).alpha(), 0);
    QCOMPARE(plus.pixelColor(7, 7), QColor(QRgb(0x008000)));
    QVERIFY(!mainWindow.windowIcon().isNull());
}
