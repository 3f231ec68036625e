// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "app/Version.h"

#include "ProgramVersion.h"

namespace brelvix {

QString VersionText(unsigned major, unsigned minor) {
    return QString::number(major) + QLatin1Char('.') + QString::number(minor);
}

QString GetProgramVersion() {
    return VersionText(BRELVIX_VERSION_MAJOR, BRELVIX_VERSION_MINOR);
}

} // namespace brelvix
