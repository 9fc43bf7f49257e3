# `cpack -G DEB` in the build folder: one Debian package of everything cmake --install puts
# in place (the four programs, the skins, icons, desktop entry, metainfo, udev rule, help).
set(CPACK_PACKAGE_NAME varneqz)
set(CPACK_PACKAGE_VENDOR Haldor)
set(CPACK_PACKAGE_CONTACT "Haldor <support@haldor.invalid>" CACHE STRING
    "The package's maintainer line")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration software of the VARNE QZ gaming mouse")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the programs link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
