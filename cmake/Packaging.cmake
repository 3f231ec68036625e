# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The Debian package: `cpack -G DEB` in a build folder gives brelvix_<version>_amd64.deb.
# Its dependencies are the libraries dpkg-shlibdeps finds plus what the program loads or
# starts at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brelvix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quandrell)
set(CPACK_PACKAGE_CONTACT "Quandrell <packages@brelvix.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${BRELVIX_HOME_PAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "concentration calculator for the laboratory bench")
# Debian wants the long description in lines of less than 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Brelvix converts a concentration between g/l, % (w/v) and molarity, with\n"
    "every SI prefix down to atto, and a DNA mass into moles and back. It keeps a\n"
    "small compound database with a starter set, and copies the result line to\n"
    "the clipboard in one click. brelvix-cli gives the same result line to\n"
    "scripts. brelvix-bench gives formula weights, masses to weigh, dilutions\n"
    "and nucleic-acid amounts in a window, with a history to copy or save.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's Arial stand-in, xdg-open for the home page link, Qt's Wayland plugin and Qt
# SQL's SQLite driver. (The SVG image and icon plugins are in libqt6svg6 on Debian 12, which
# dpkg-shlibdeps names already, since the window links Qt SVG.) Without the Wayland plugin
# the window falls back to X11 on a Wayland desktop, and cannot start at all where there is
# no X server; without the SQLite driver, a plugin loaded at run time, brelvix-bench keeps
# no history.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libqt6sql6-sqlite, qt6-wayland, xdg-utils")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
