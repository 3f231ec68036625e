#pragma once

#include <QLabel>

namespace brelvix {

// A label that can be clicked (the maker's logo and web address).
class TClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace brelvix
