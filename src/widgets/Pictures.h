// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace brelvix {

// One of our pictures drawn at a size in device pixels. With bottomLeftTransparent, every
// pixel of the bottom-left pixel's colour (white in the button pictures) is transparent.
QImage RenderPicture(const QString& name, QSize devicePixels, bool bottomLeftTransparent);

// A picture of ours as an icon of the given size, drawn afresh from its drawing for each
// device pixel ratio it is shown at, so that it stays sharp on a high-density screen.
QIcon PictureIcon(const QString& name, QSize size, bool bottomLeftTransparent);

// The program icon: two laboratory flasks, at 32 × 32 and 16 × 16.
QIcon ProgramIcon();

} // namespace brelvix
