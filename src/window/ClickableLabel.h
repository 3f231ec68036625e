// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QLabel>

namespace brelvix {

// A label that can be clicked (the maker's logo and web address).
class TClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Shows a picture of the given size, drawn for the device pixel ratio of the screen the
    // label is on, and again whenever the window moves to a screen of another ratio.
    void SetPicture(const QIcon& picture, QSize size);

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowPictureForScreen();

    QIcon picture_;
    QSize pictureSize_;
    qreal shownRatio_ = 0;
};

} // namespace brelvix
