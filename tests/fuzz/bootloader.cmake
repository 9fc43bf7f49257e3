# SPDX-License-Identifier: GPL-2.0-or-later
varneqz_fuzz_target(bootloader_fuzz
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bootloader_fuzz.cpp DEPENDS emulator)
