# SPDX-License-Identifier: GPL-2.0-or-later
# The icons of both programs: skingen draws them, both programs carry them built in (the
# fallback when the icon theme lacks them), and cmake --install puts them into the hicolor
# theme under the application id.

set(VARNEQZ_APPLICATION_ID com.haldor.VarneQZ)
set(VARNEQZ_TRAY_ICON_NAME ${VARNEQZ_APPLICATION_ID}-tray)
set(VARNEQZ_ICON_FOLDER ${CMAKE_BINARY_DIR}/icons)

# The window icon at every size a desktop asks for; the tray icon for panels 16-24 pixels
# high, and twice that on high-density screens.
set(VARNEQZ_APPLICATION_ICON_SIZES 16 22 24 32 48 64 128 256)
set(VARNEQZ_TRAY_ICON_SIZES 16 22 24 32 48)

# VARNEQZ_ICON_FILES: every picture, in the theme's layout under VARNEQZ_ICON_FOLDER;
# VARNEQZ_ICON_ARGUMENTS: skingen's arguments that draw exactly those.
set(VARNEQZ_ICON_FILES)
set(VARNEQZ_ICON_ARGUMENTS)
foreach(kind IN ITEMS application tray)
    if(kind STREQUAL "application")
        set(sizes ${VARNEQZ_APPLICATION_ICON_SIZES})
        set(context apps)
        set(name ${VARNEQZ_APPLICATION_ID})
    else()
        set(sizes ${VARNEQZ_TRAY_ICON_SIZES})
        set(context status)
        set(name ${VARNEQZ_TRAY_ICON_NAME})
    endif()
    foreach(size IN LISTS sizes)
        set(file ${VARNEQZ_ICON_FOLDER}/hicolor/${size}x${size}/${context}/${name}.png)
        list(APPEND VARNEQZ_ICON_FILES ${file})
        list(APPEND VARNEQZ_ICON_ARGUMENTS --icon ${kind}:${size}:${file})
    endforeach()
endforeach()
