# Run after a test executable is built (see TestGroups.cmake): lists its cases and writes one ctest test
# per suite (per case with PER_CASE) into GROUPS_FILE. In a cross build TEST_EMULATOR (its words joined by
# "|") starts the executable, both for the listing and in the tests.
string(REPLACE "|" ";" emulator "${TEST_EMULATOR}")
set(launcher "")
foreach(word IN LISTS emulator)
    string(APPEND launcher "[=[${word}]=] ")
endforeach()
execute_process(
    COMMAND ${emulator} "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIRECTORY}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status
    TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
function(add_group name filter)
    string(APPEND content
           "add_test([=[${TEST_PREFIX}:${name}]=] ${launcher}[=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${filter}]=])\n"
           "set_tests_properties([=[${TEST_PREFIX}:${name}]=] PROPERTIES TIMEOUT ${TEST_TIMEOUT} "
           "WORKING_DIRECTORY [=[${TEST_WORKING_DIRECTORY}]=])\n")
    set(content "${content}" PARENT_SCOPE)
endfunction()
set(suite "")
foreach(line IN LISTS lines)
    # Suite lines start in the first column and end with a dot, maybe followed by "  # TypeParam = ...";
    # case lines are indented, maybe followed by "  # GetParam() = ...".
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        if(NOT PER_CASE)
            add_group("${suite}" "${suite}.*")
        endif()
    elseif(PER_CASE AND suite AND line MATCHES "^  ([^ #]+)")
        add_group("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()
file(WRITE "${GROUPS_FILE}" "${content}")
