// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "HighDensityTest.h"

#include "MainWindowFixture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Renders the named drawing from the application's resources straight into an image of the wanted
// size in real pixels. With no target rectangle given, the renderer fills the whole image, so the
// size passed in decides the scale.
QImage RenderedDrawing(const QString& picture, QSize devicePixels) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(picture));
    QImage image(devicePixels, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this, places the drawing leaves open would
    // differ from run to run.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Whether every pixel of the drawing that is not of its bottom-left colour (drawn
// transparent) appears unchanged somewhere in the screenshot.
bool ScreenshotShows(const QImage& screenshot, const QImage& drawing, bool bottomLeftTransparent) {
    const QRgb key = drawing.pixel(0, drawing.height() - 1);
    // Tries each offset at which the drawing fits completely. A drawing 30 pixels wide in a
    // screenshot 36 wide gives dx 0 to 6; one larger than the screenshot gives no offset, and the
    // result is false.
    for (int dy = 0; dy + drawing.height() <= screenshot.height(); ++dy) {
        for (int dx = 0; dx + drawing.width() <= screenshot.width(); ++dx) {
            bool same = true;
            // Both loops also test same, so an offset is given up at its first differing pixel.
            for (int y = 0; same && y < drawing.height(); ++y) {
                for (int x = 0; same && x < drawing.width(); ++x) {
                    const QRgb pixel = drawing.pixel(x, y);
                    same = (bottomLeftTransparent && pixel == key) ||
                           screenshot.pixel(dx + x, dy + y) == pixel;
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void HighDensityTest::picturesAreDrawnForTheScreen_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("AddSpeedButton") << "AddSpeedButton"
                                    << "add" << QSize(15, 15);
    QTest::newRow("UpdateSpeedButton") << "UpdateSpeedButton"
                                       << "update" << QSize(15, 15);
    QTest::newRow("DeleteSpeedButton") << "DeleteSpeedButton"
                                       << "delete" << QSize(15, 15);
    QTest::newRow("CopySpeedButton") << "CopySpeedButton"
                                     << "copy" << QSize(18, 17);
    QTest::newRow("Image1") << "Image1"
                            << "logo" << QSize(51, 203);
}

void HighDensityTest::picturesAreDrawnForTheScreen() {
    QFETCH(QString, control);
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    TMainWindowFixture fixture;
    TMainWindow& mainWindow = fixture.Create();
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QCOMPARE(mainWindow.devicePixelRatio(), 2.0);
    QWidget* widget = mainWindow.findChild<QWidget*>(control);
    QVERIFY(widget);
    widget->show();
    // The layout stays in device-independent pixels.
    QCOMPARE(mainWindow.size(), QSize(505, 189));
    // At a pixel ratio of 2 the grabbed image has twice the widget's width and height. Both images
    // use ARGB32, so their pixel values can be compared directly.
    const QImage screenshot = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(screenshot.size(), widget->size() * 2);
    // Only the buttons' pictures have a see-through background; every pixel of the logo has to
    // match.
    const bool button = control != QLatin1String("Image1");
    // The logo is taller than the window: only its top is seen.
    const QImage drawing =
        RenderedDrawing(picture, size * 2)
            .copy(0, 0, size.width() * 2, std::min(size.height() * 2, screenshot.height()));
    QVERIFY2(ScreenshotShows(screenshot, drawing, button),
             "the picture is not its drawing at twice the size");
}
