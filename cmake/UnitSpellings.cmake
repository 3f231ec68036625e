# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The tool that writes the unit table's list for the README and the tool's man page
# (scripts/unit-lists); a test checks that both hold it.
add_executable(unit_spellings ${CMAKE_CURRENT_LIST_DIR}/UnitSpellings.cpp)
target_link_libraries(unit_spellings PRIVATE brelvix_labcalc brelvix_warnings)
