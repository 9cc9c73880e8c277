# Helpers for test, fuzz and benchmark targets.

find_package(GTest REQUIRED)

# GoogleTest, GoogleMock and the standard headers most tests use, parsed once for all test binaries: a small
# program of its own compiles them with the tests' options and none of their definitions, and every test
# binary reuses that (clang takes a test's own definitions on top of a precompiled header). Every test
# binary links QtCore, whose position-independent code the header must be compiled for as well.
add_executable(vc_test_headers ${CMAKE_SOURCE_DIR}/tests/support/TestHeaders.cpp)
target_link_libraries(vc_test_headers PRIVATE GTest::gtest GTest::gmock Qt6::Core)
set_target_properties(vc_test_headers PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
vc_precompile_headers(vc_test_headers
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <filesystem> <fstream> <functional> <memory> <string> <vector>)

function(vc_precompile_test_headers target)
    target_precompile_headers(${target} REUSE_FROM vc_test_headers)
endfunction()

# The exit code of a test binary whose every test was skipped: ctest counts that run as skipped.
set(VC_TEST_SKIPPED_CODE 77)

# vc_add_test(NAME <target> SOURCES ... [LIBS ...] [BY_SCRIPT])
# One GoogleTest binary; its tests carry the label of the folder it lives in under tests/.
# ctest runs each of its suites in a process of its own: a process per test would spend most of the tests'
# time starting the sanitized program and checking it for leaks at its end. A test that needs a fresh process
# (a peak of memory, a screen of its own) is the only test of its suite.
# BY_SCRIPT: the binary is only built; a script that gives it its screen and input runs it as its own test.
function(vc_add_test)
    cmake_parse_arguments(ARG "BY_SCRIPT" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock vc_test_main)
    vc_precompile_test_headers(${ARG_NAME})
    target_compile_definitions(${ARG_NAME} PRIVATE
        VC_PROGRAM_DIR="${VC_PROGRAM_DIR}"
        VC_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        VC_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    if(ARG_BY_SCRIPT)
        return()
    endif()
    file(RELATIVE_PATH label ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_include.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT "\
set(VC_TEST_BINARY [==[$<TARGET_FILE:${ARG_NAME}>]==])
set(VC_TEST_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(VC_TEST_LABEL [==[${label}]==])
set(VC_TEST_SKIPPED_CODE ${VC_TEST_SKIPPED_CODE})
set(VC_SUITES_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_suites.cmake]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/VcSuiteTests.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# vc_add_fuzzer(NAME <target> SOURCES ... [LIBS ...] [SECONDS n] [SEED_COMMAND cmd ...])
# A libFuzzer target; CTest runs it for a short fixed time over a corpus in the build tree.
# A single allocation over 512 MB counts as a failure: hostile sizes must be refused before allocating.
# SEED_COMMAND, when given, runs first (as a fixture) with the corpus folder appended, to write seed files.
function(vc_add_fuzzer)
    cmake_parse_arguments(ARG "" "NAME;SECONDS" "SOURCES;LIBS;SEED_COMMAND" ${ARGN})
    if(NOT ARG_SECONDS)
        set(ARG_SECONDS 5)
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
    target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    set(corpus ${CMAKE_BINARY_DIR}/fuzz/${ARG_NAME}.corpus)
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME ${ARG_NAME}
        COMMAND $<TARGET_FILE:${ARG_NAME}> -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048 -malloc_limit_mb=512
                -timeout=10
                -print_final_stats=0 ${corpus})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
    if(ARG_SEED_COMMAND)
        add_test(NAME ${ARG_NAME}_seeds COMMAND ${ARG_SEED_COMMAND} ${corpus})
        set_tests_properties(${ARG_NAME}_seeds PROPERTIES LABELS fuzz FIXTURES_SETUP ${ARG_NAME}_seeds)
        set_tests_properties(${ARG_NAME} PROPERTIES FIXTURES_REQUIRED ${ARG_NAME}_seeds)
    endif()
endfunction()
