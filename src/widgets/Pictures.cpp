// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "widgets/Pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace brelvix {

namespace {

// Draws named SVG pictures from the program's resources, as plain images or as icons.
// PictureIcon() wraps a TPictureEngine, which renders nothing until the icon is shown: paint() and
// pixmap() both go through scaledPixmap(), which fits the size, looks in QPixmapCache and calls
// RenderPicture() only on a miss. ProgramIcon() does without the engine and renders its two sizes
// at once.
class TPictureEngine : public QIconEngine {
public:
    TPictureEngine(QString name, QSize size, bool bottomLeftTransparent)
        : name_(std::move(name)), size_(size), bottomLeftTransparent_(bottomLeftTransparent) {}

    QIconEngine* clone() const override { return new TPictureEngine(*this); }
    QString key() const override { return QStringLiteral("brelvix-picture"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {size_}; }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return FitInto(size_, size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // Asked for with the size in device pixels already multiplied by the ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        // size_ is in logical units but size in device pixels, so size_ is multiplied first: a 24
        // × 24 picture asked for at 48 × 48 with ratio 2 is rendered at 48 × 48, not 24 × 24.
        const QSize devicePixels = FitInto(size_ * scale, size);
        const QString cacheKey = QStringLiteral("brelvix-picture:%1:%2x%3")
                                     .arg(name_)
                                     .arg(devicePixels.width())
                                     .arg(devicePixels.height());
        QPixmap picture;
        if (!QPixmapCache::find(cacheKey, &picture)) {
            picture =
                QPixmap::fromImage(RenderPicture(name_, devicePixels, bottomLeftTransparent_));
            QPixmapCache::insert(cacheKey, picture);
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        // Without the ratio, a picture of 48 pixels would be drawn 48 units wide on a screen of
        // ratio 2 instead of 24. QPixmap is implicitly shared, so this leaves the cached copy
        // unchanged.
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

private:
    // The picture's own size, made smaller (keeping its shape) where it does not fit.
    static QSize FitInto(QSize own, QSize available) {
        if (own.width() <= available.width() && own.height() <= available.height()) {
            return own;
        }
        // A 32 × 16 picture becomes 16 × 8 in a space of 16 × 16; in 64 × 64 it stays 32 × 16, as
        // pictures are never enlarged.
        return own.scaled(available, Qt::KeepAspectRatio);
    }

    QString name_;
    QSize size_;
    bool bottomLeftTransparent_;
};

} // namespace

QImage RenderPicture(const QString& name, QSize devicePixels, bool bottomLeftTransparent) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    QImage image(devicePixels, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the drawing need not cover them all.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read and changed below.
        QPainter painter(&image);
        renderer.render(&painter);
    }
    // An empty size gives a null image, which has no corner pixel to read.
    if (bottomLeftTransparent && !image.isNull()) {
        const QRgb key = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The match is exact, alpha included, so edge pixels blended with the key colour
                // stay.
                if (line[x] == key) {
                    line[x] = qRgba(0, 0, 0, 0);
                }
            }
        }
    }
    return image;
}

QIcon PictureIcon(const QString& name, QSize size, bool bottomLeftTransparent) {
    // The icon takes ownership of the engine.
    return QIcon(new TPictureEngine(name, size, bottomLeftTransparent));
}

QIcon ProgramIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(RenderPicture(QStringLiteral("icon"), {32, 32}, false)));
    icon.addPixmap(QPixmap::fromImage(RenderPicture(QStringLiteral("icon"), {16, 16}, false)));
    return icon;
}

} // namespace brelvix
