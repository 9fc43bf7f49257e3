# SPDX-License-Identifier: GPL-2.0-or-later
varneqz_fuzz_target(device_reply_fuzz
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_reply_fuzz.cpp DEPENDS device)
varneqz_fuzz_target(virtual_mouse_fuzz
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/virtual_mouse_fuzz.cpp DEPENDS emulator)
