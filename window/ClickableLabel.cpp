/*
 * Turns a left-button release inside the label into clicked(); a release dragged outside it emits
 * nothing.
 */
#include "window/ClickableLabel.h"

#include <QMouseEvent>

namespace brelvix {

void TClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

} // namespace brelvix
