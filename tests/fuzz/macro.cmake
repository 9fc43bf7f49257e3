# SPDX-License-Identifier: GPL-2.0-or-later
varneqz_fuzz_target(macro_file_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/macro_file_fuzz.cpp DEPENDS macro)
varneqz_fuzz_target(macro_list_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/macro_list_fuzz.cpp DEPENDS macro)
