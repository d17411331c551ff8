# Registers a GoogleTest executable with ctest as one test per test suite (each runs its suite's cases in
# one process with --gtest_filter), instead of one process per case: a sanitizer process costs about a
# quarter of a second to start, which was most of the suite's time. Suites stay apart from each other, so
# suite-level state (a fixture's SetUpTestSuite folder, the preferences store) never leaks across suites.
#
# morvent_test_groups(<target> [PER_CASE] [TIMEOUT seconds]): PER_CASE keeps one process per case, for
# executables whose cases each run a whole application (slow, and best spread over the cores).
set(MORVENT_TEST_GROUPS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TestGroupsList.cmake")

function(morvent_test_groups target)
    cmake_parse_arguments(G "PER_CASE" "TIMEOUT" "" ${ARGN})
    if(NOT G_TIMEOUT)
        set(G_TIMEOUT 900)
    endif()
    # Under the cross build's emulator the cases that run the whole game in a window take up to fifteen
    # minutes (nine times their sanitised native time): four times the limit there.
    if(CMAKE_CROSSCOMPILING)
        math(EXPR G_TIMEOUT "${G_TIMEOUT} * 4")
    endif()
    set(groups_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_include.cmake")
    # A cross build lists and runs the tests through its emulator, its words joined by "|".
    string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
    add_custom_command(
        TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>" -D "GROUPS_FILE=${groups_file}"
                -D "TEST_PREFIX=${target}" -D "TEST_TIMEOUT=${G_TIMEOUT}" -D "PER_CASE=${G_PER_CASE}"
                -D "TEST_WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -D "TEST_EMULATOR=${emulator}"
                -P "${MORVENT_TEST_GROUPS_SCRIPT}"
        BYPRODUCTS "${groups_file}"
        VERBATIM)
    file(WRITE "${include_file}"
         "if(EXISTS \"${groups_file}\")\n"
         "    include(\"${groups_file}\")\n"
         "else()\n"
         "    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
