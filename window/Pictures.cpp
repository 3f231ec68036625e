/*
 * Renders SVG pictures from the program's resources into pixmaps of a requested size and builds an
 * icon from two such renderings.
 */
#include "window/Pictures.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace brelvix {

QPixmap LoadPicture(const QString& name, QSize size, bool bottomLeftTransparent) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The scope ends the painter before the image is read.
        QPainter painter(&image);
        renderer.render(&painter);
    }
    QPixmap picture = QPixmap::fromImage(image);
    if (bottomLeftTransparent) {
        // Only exact matches of this value are masked; blended edge pixels stay visible.
        const QColor key = image.pixelColor(0, size.height() - 1);
        picture.setMask(QBitmap::fromImage(image.createMaskFromColor(key.rgba(), Qt::MaskInColor)));
    }
    return picture;
}

QIcon ProgramIcon() {
    QIcon icon;
    icon.addPixmap(LoadPicture(QStringLiteral("icon"), {32, 32}, false));
    icon.addPixmap(LoadPicture(QStringLiteral("icon"), {16, 16}, false));
    return icon;
}

} // namespace brelvix
