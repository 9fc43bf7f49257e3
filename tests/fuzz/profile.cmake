# SPDX-License-Identifier: GPL-2.0-or-later
varneqz_fuzz_target(profile_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_fuzz.cpp DEPENDS profile)
