#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace brelvix {

// A picture of ours at its own pixel size. With bottomLeftTransparent, every pixel of the
// bottom-left pixel's colour (white in the button pictures) is drawn transparent.
QPixmap LoadPicture(const QString& name, QSize size, bool bottomLeftTransparent);

// The program icon: two laboratory flasks, at 32 × 32 and 16 × 16.
QIcon ProgramIcon();

} // namespace brelvix
