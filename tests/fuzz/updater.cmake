# SPDX-License-Identifier: GPL-2.0-or-later
varneqz_fuzz_target(updater_image_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/updater_image_fuzz.cpp DEPENDS updater)
varneqz_fuzz_target(updater_ini_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/updater_ini_fuzz.cpp DEPENDS updater)
