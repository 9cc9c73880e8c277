# Read by ctest through a test binary's include file: one test per GoogleTest suite, run in a process of its
# own. The suites are listed again only when the binary is newer than their list.
# In: VC_TEST_BINARY, VC_TEST_DIR (working folder), VC_TEST_LABEL, VC_TEST_SKIPPED_CODE, VC_SUITES_FILE.

if(NOT EXISTS "${VC_SUITES_FILE}" OR "${VC_TEST_BINARY}" IS_NEWER_THAN "${VC_SUITES_FILE}")
    execute_process(COMMAND "${VC_TEST_BINARY}" --gtest_list_tests
        WORKING_DIRECTORY "${VC_TEST_DIR}"
        OUTPUT_VARIABLE listing
        RESULT_VARIABLE listed
        TIMEOUT 60)
    get_filename_component(name "${VC_TEST_BINARY}" NAME)
    if(NOT listed EQUAL 0)
        # A binary that cannot list its tests shows as one failing test that lists them again.
        set(tests "add_test([==[${name}.ListsItsTests]==] [==[${VC_TEST_BINARY}]==] --gtest_list_tests)\n")
    else()
        set(tests "")
        string(REPLACE "\n" ";" lines "${listing}")
        foreach(line IN LISTS lines)
            # A suite's line starts at the margin and ends with a dot, before any comment of its parameter.
            if(line MATCHES "^([^ #]+)\\.( .*)?$")
                set(suite "${CMAKE_MATCH_1}")
                string(APPEND tests
                    "add_test([==[${suite}]==] [==[${VC_TEST_BINARY}]==] [==[--gtest_filter=${suite}.*]==])\n"
                    "set_tests_properties([==[${suite}]==] PROPERTIES"
                    " WORKING_DIRECTORY [==[${VC_TEST_DIR}]==] LABELS [==[${VC_TEST_LABEL}]==]"
                    " ENVIRONMENT QT_QPA_PLATFORM=offscreen SKIP_RETURN_CODE ${VC_TEST_SKIPPED_CODE})\n")
            endif()
        endforeach()
    endif()
    file(WRITE "${VC_SUITES_FILE}" "${tests}")
endif()
include("${VC_SUITES_FILE}")
