# SPDX-License-Identifier: GPL-2.0-or-later
# Helpers every folder uses, so targets look alike.

set(VARNEQZ_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# Include visibility follows the links. Every folder with code has an include root in the build
# tree holding a folder named like it, with a link to each of its files and subfolders
# (build/include/device/device/device_link.h -> <source>/device/device_link.h). A target puts
# its own folder's root on its include path, PUBLIC for a library, so `#include "device/..."`
# compiles only in a target that lives in device/ or links, directly or through PUBLIC links,
# a target that does. A layer folder inside another (skin/layouts in skin/) has a root of its
# own and is left out of its parent's. Tests are one layer: every test target sees tests/.
function(varneqz_folder_includes target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(folder MATCHES "^tests(/|$)")
        set(folder tests)
    endif()
    string(REPLACE "/" "_" key ${folder})
    set(root ${CMAKE_BINARY_DIR}/include/${key})
    get_property(linked GLOBAL PROPERTY VARNEQZ_INCLUDE_ROOT_${key})
    if(NOT linked)
        # Made afresh at every configure, so a file that is gone leaves no link behind; a file
        # added to the folder makes the build configure again.
        file(REMOVE_RECURSE ${root})
        file(MAKE_DIRECTORY ${root}/${folder})
        file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*)
        foreach(entry IN LISTS entries)
            get_filename_component(name ${entry} NAME)
            if(NOT "${folder}/${name}" IN_LIST VARNEQZ_CORE_DIRS
                    AND NOT "${folder}/${name}" IN_LIST VARNEQZ_UPPER_DIRS)
                file(CREATE_LINK ${entry} ${root}/${folder}/${name} SYMBOLIC)
            endif()
        endforeach()
        set_property(GLOBAL PROPERTY VARNEQZ_INCLUDE_ROOT_${key} TRUE)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_include_directories(${target} PRIVATE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# What every target of ours has: its folder's include root and the warnings.
function(varneqz_common name)
    varneqz_folder_includes(${name})
    target_compile_options(${name} PRIVATE ${VARNEQZ_WARNINGS})
endfunction()

# varneqz_core_library(NAME SOURCES ... [DEPENDS ...])
# A standard-library-only library: it may depend on other core libraries and nothing else.
function(varneqz_core_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    varneqz_common(${name})
    # A helper of the core that nothing calls any more (a step dropped from a save or a
    # transfer) stops the build.
    target_compile_options(${name} PRIVATE -Werror=unused-function)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# varneqz_library(NAME [AUTOMOC] SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# A library above the core: it may use Qt and the operating system's libraries. DEPENDS are
# the libraries its headers need, PRIVATE_DEPENDS those only its sources use.
function(varneqz_library name)
    cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    varneqz_common(${name})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC ${ARG_AUTOMOC})
endfunction()

# varneqz_executable(NAME SOURCES ... [DEPENDS ...])
# A program, or a tool the build runs.
function(varneqz_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    varneqz_common(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
endfunction()

# The macro through which a test finds one of our programs it starts.
set(VARNEQZ_PROGRAM_MACROS
    varneqz VARNEQZ_PROGRAM
    varneqz-cli VARNEQZ_CLI
    varneqz-emu VARNEQZ_EMU
    varne40-updater VARNEQZ_UPDATER)

# varneqz_test(NAME LABEL label SOURCES ... [DEPENDS ...] [PROGRAMS ...] [ENVIRONMENT ...])
# One GoogleTest executable registered with CTest under one label (core, ui, e2e, bench).
# PROGRAMS are our programs the test starts: each is built first, and its path is the macro
# VARNEQZ_PROGRAM_MACROS names for it.
function(varneqz_test name)
    cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;DEPENDS;PROGRAMS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    varneqz_common(${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
    foreach(program ${ARG_PROGRAMS})
        list(FIND VARNEQZ_PROGRAM_MACROS ${program} at)
        if(at LESS 0)
            message(FATAL_ERROR "${name}: ${program} is not one of our programs")
        endif()
        math(EXPR at "${at} + 1")
        list(GET VARNEQZ_PROGRAM_MACROS ${at} macro)
        target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${program}>")
        add_dependencies(${name} ${program})
    endforeach()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(VARNEQZ_SANITIZE)
        list(APPEND ARG_ENVIRONMENT
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}")
endfunction()

# varneqz_fuzz_target(NAME SOURCES ... DEPENDS ...)
# A libFuzzer target; only built in a VARNEQZ_FUZZ build with clang.
function(varneqz_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    varneqz_folder_includes(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
