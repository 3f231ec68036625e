# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# What a desktop install needs besides the programs: the starter compound database, the
# desktop entry, icons, AppStream metadata, man pages and the package's documents, all from
# resources/. What is built from them goes to resources/ in the build tree.
set(resources ${PROJECT_SOURCE_DIR}/resources)
set(built ${PROJECT_BINARY_DIR}/resources)

# The starter compound database goes beside the executables, but never over a compounds.txt
# that is already there: that one is the user's.
add_custom_target(starter_compounds ALL
    COMMAND ${CMAKE_COMMAND}
            -DSOURCE=${resources}/compounds.txt
            -DDESTINATION=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/compounds.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/CopyIfMissing.cmake
    COMMENT "Starter compound database"
    VERBATIM)
install(FILES ${resources}/compounds.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/brelvix)
# The starter recipes likewise, beside the compound file.
add_custom_target(starter_recipes ALL
    COMMAND ${CMAKE_COMMAND}
            -DSOURCE=${resources}/recipes.txt
            -DDESTINATION=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/recipes.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/CopyIfMissing.cmake
    COMMENT "Starter recipes"
    VERBATIM)
install(FILES ${resources}/recipes.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/brelvix)

install(FILES ${resources}/${BRELVIX_APP_ID}.desktop ${resources}/${BRELVIX_APP_ID}.bench.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${resources}/${BRELVIX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons of the hicolor theme: the SVG itself and PNGs drawn from it at build time.
add_executable(render_icon ${CMAKE_CURRENT_LIST_DIR}/RenderIcon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(render_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${built})
set(icon ${resources}/pictures/icon.svg)
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${BRELVIX_APP_ID}.svg)
set(built_files)
foreach(size 16 32 48 64 128 256)
    set(folder ${built}/icons/${size}x${size})
    set(png ${folder}/${BRELVIX_APP_ID}.png)
    # A sanitizer build's tool is instrumented too; Qt's lasting allocations are no leak here.
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:render_icon> ${icon} ${size} ${png}
        DEPENDS render_icon ${icon}
        COMMENT "Icon ${size}x${size}"
        VERBATIM)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND built_files ${png})
endforeach()

# Man pages and the Debian changelog, compressed as Debian installs them.
function(brelvix_gzip source destination)
    add_custom_command(OUTPUT ${destination}
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DDESTINATION=${destination}
                -P ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
        DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
        VERBATIM)
endfunction()
foreach(page brelvix brelvix-cli brelvix-bench)
    set(compressed ${built}/man/${page}.1.gz)
    brelvix_gzip(${resources}/man/${page}.1 ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND built_files ${compressed})
endforeach()
set(changelog ${built}/doc/changelog.gz)
brelvix_gzip(${resources}/debian/changelog ${changelog})
install(FILES ${changelog} ${resources}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
list(APPEND built_files ${changelog})

add_custom_target(desktop_files ALL DEPENDS ${built_files})
