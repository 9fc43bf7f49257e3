# SPDX-License-Identifier: GPL-2.0-or-later
# `cpack -G DEB` in the build folder: one Debian package of everything cmake --install puts
# in place (the four programs, the skins, icons, desktop entry, metainfo, udev rule, help).
# debian/ builds the same package with debhelper; its control, changelog, copyright and
# maintainer script are the one copy both packages are made from.
#
# This file also runs inside cpack, once the files are staged (CPACK_PRE_BUILD_SCRIPTS): it
# then adds what debhelper adds to its package, the changelog, the copyright file and the
# lintian overrides, and compresses the manual pages.
get_filename_component(VARNEQZ_DEBIAN_FOLDER ${CMAKE_CURRENT_LIST_DIR}/../debian ABSOLUTE)
if(CPACK_TEMPORARY_INSTALL_DIRECTORY)
    set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
    set(docs "${staged}/share/doc/${CPACK_PACKAGE_NAME}")
    file(MAKE_DIRECTORY "${docs}")
    file(COPY_FILE "${VARNEQZ_DEBIAN_FOLDER}/copyright" "${docs}/copyright")
    file(MAKE_DIRECTORY "${staged}/share/lintian/overrides")
    file(COPY_FILE "${VARNEQZ_DEBIAN_FOLDER}/${CPACK_PACKAGE_NAME}.lintian-overrides"
        "${staged}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")
    execute_process(COMMAND gzip -9n --stdout "${VARNEQZ_DEBIAN_FOLDER}/changelog"
        OUTPUT_FILE "${docs}/changelog.Debian.gz" COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE pages LIST_DIRECTORIES false "${staged}/share/man/*")
    list(FILTER pages EXCLUDE REGEX "\\.gz$")
    if(pages)
        execute_process(COMMAND gzip -9n ${pages} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    return()
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${VARNEQZ_DEBIAN_FOLDER}/control ${VARNEQZ_DEBIAN_FOLDER}/changelog
    ${VARNEQZ_DEBIAN_FOLDER}/varneqz.postinst)

# A field of debian/control, its continuation lines joined by newlines, the substitution
# variables debhelper fills in (${shlibs:Depends}) left out.
function(varneqz_control_field name out)
    file(READ ${VARNEQZ_DEBIAN_FOLDER}/control control)
    if(NOT control MATCHES "\n${name}: ([^\n]*(\n [^\n]*)*)")
        message(FATAL_ERROR "debian/control has no ${name} field")
    endif()
    string(REGEX REPLACE "\\\${[^}]*},? *" "" value "${CMAKE_MATCH_1}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

varneqz_control_field(Maintainer maintainer)
varneqz_control_field(Section section)
varneqz_control_field(Homepage homepage)
varneqz_control_field(Depends depends)
varneqz_control_field(Recommends recommends)
varneqz_control_field(Description description)
# CPack wants the extended description as plain text, an empty line between paragraphs.
string(REPLACE "\n .\n" "\n\n" description "${description}")
string(REPLACE "\n " "\n" description "${description}")
string(FIND "${description}" "\n" end_of_summary)
string(SUBSTRING "${description}" 0 ${end_of_summary} summary)
math(EXPR start_of_extended "${end_of_summary} + 1")
string(SUBSTRING "${description}" ${start_of_extended} -1 extended)

# The Debian revision of the package is the newest one in debian/changelog; the version
# before it is the programs' own.
file(STRINGS ${VARNEQZ_DEBIAN_FOLDER}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^[^ ]+ \\([^)]*-([^)-]+)\\)")
    message(FATAL_ERROR "debian/changelog names no Debian revision: ${newest}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})

set(CPACK_PACKAGE_NAME varneqz)
set(CPACK_PACKAGE_VENDOR Haldor)
set(CPACK_PACKAGE_CONTACT "${maintainer}" CACHE STRING "The package's maintainer line")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${summary}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${extended}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION ${section})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${homepage})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommends}")
# The libraries the programs link, found by dpkg-shlibdeps, join the Depends above.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Installed under DESTDIR with the package's own prefix, so that what is worked out at install
# time from the prefix (the link to the system's font) holds where the package puts it.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_FILE})

# The maintainer scripts without the line where debhelper puts its own snippets.
file(READ ${VARNEQZ_DEBIAN_FOLDER}/varneqz.postinst script)
string(REPLACE "#DEBHELPER#\n\n" "" script "${script}")
foreach(name postinst postrm)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/cpack-debian/${name} CONTENT "${script}" @ONLY)
    list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/cpack-debian/${name})
endforeach()
# What the package puts under /etc (the autostart entry) is the administrator's to change, and
# dpkg keeps such changes only for the files listed here; debhelper lists them itself.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/cpack-debian/conffiles
    CONTENT "/etc/xdg/autostart/com.haldor.VarneQZ.desktop\n")
list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/cpack-debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
