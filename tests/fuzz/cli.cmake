# SPDX-License-Identifier: GPL-2.0-or-later
# The command line's JSON readers need Qt Core, which a fuzz build looks for only here; its
# sources come in directly, with an include root that shows cli/support and nothing else of
# the command line.
find_package(Qt6 QUIET COMPONENTS Core)
if(Qt6Core_FOUND)
    set(cli_support_root ${CMAKE_BINARY_DIR}/include/fuzz_cli_support)
    file(MAKE_DIRECTORY ${cli_support_root}/cli)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/cli/support ${cli_support_root}/cli/support SYMBOLIC)
    varneqz_fuzz_target(cli_json_fuzz
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/cli_json_fuzz.cpp
            ${PROJECT_SOURCE_DIR}/cli/support/json_fields.cpp
            ${PROJECT_SOURCE_DIR}/cli/support/json_input.cpp
            ${PROJECT_SOURCE_DIR}/cli/support/json_writer.cpp
        DEPENDS profile macro Qt6::Core)
    target_include_directories(cli_json_fuzz PRIVATE ${cli_support_root})
endif()
