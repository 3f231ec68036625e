// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "window/ClickableLabel.h"

#include <QMouseEvent>

namespace brelvix {

// Draws an icon into a label at the pixel ratio of its screen, and turns a left-button release
// inside the label into clicked().
void TClickableLabel::SetPicture(const QIcon& picture, QSize size) {
    picture_ = picture;
    pictureSize_ = size;
    ShowPictureForScreen();
}

void TClickableLabel::ShowPictureForScreen() {
    const qreal ratio = devicePixelRatioF();
    // Before the first drawing shownRatio_ is 0, which no screen has; later events at an unchanged
    // ratio draw nothing.
    if (picture_.isNull() || ratio == shownRatio_) {
        return;
    }
    shownRatio_ = ratio;
    setPixmap(picture_.pixmap(pictureSize_, ratio));
}

bool TClickableLabel::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) {
        ShowPictureForScreen();
    }
    return QLabel::event(event);
}

void TClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

} // namespace brelvix
