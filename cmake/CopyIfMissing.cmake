# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

if(NOT EXISTS "${DESTINATION}" AND NOT IS_SYMLINK "${DESTINATION}")
    file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
