varneqz_fuzz_target(profile_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_fuzz.cpp DEPENDS profile)
