# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Compresses SOURCE into DESTINATION as Debian wants it: best compression, no name or time
# stamp inside, so that the same source always gives the same bytes.
execute_process(COMMAND gzip -9 -n -c "${SOURCE}" OUTPUT_FILE "${DESTINATION}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE "${DESTINATION}")
    message(FATAL_ERROR "gzip ${SOURCE} failed: ${result}")
endif()
