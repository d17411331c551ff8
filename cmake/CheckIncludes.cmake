# Walks the #include lines of our own sources and rejects the ones that cross a module's border:
#   cmake -DSOURCE_DIR=<checkout> -DRULES=<build>/include-rules.cmake -P cmake/CheckIncludes.cmake
# RULES (written at configure time by tests/CMakeLists.txt) names the engine modules, the modules each one
# may include (itself and its dependencies, transitively), the engine-internal headers and what each tool
# links. The rules:
#   - engine/<module>/ includes only "engine/..." headers of the modules it depends on: never the game,
#     never a test header, never a module it does not link;
#   - a header marked internal by its module is included from engine/ only;
#   - tests/engine/<module>/ include the public headers of the module under test and its dependencies;
#   - the game, the app, benchmarks and the other tests include any public engine header and the game;
#   - a test helper is included by its path from the checkout, "tests/...", and only from tests/;
#   - a tool in tools/<name>/ includes its own folder and the modules its target links;
#   - an app in apps/<name>/ includes the headers of its own folder by their path, "apps/<name>/...";
#   - an include in angle brackets never names one of our own headers.
# Every fault is printed as "<file>:<line>: <what is wrong>"; the check fails when there is any.

cmake_minimum_required(VERSION 3.25)
include("${RULES}")

set(game_roots "")
file(GLOB game_entries RELATIVE "${SOURCE_DIR}/game" "${SOURCE_DIR}/game/*")
foreach(entry ${game_entries})
    if(IS_DIRECTORY "${SOURCE_DIR}/game/${entry}" OR entry MATCHES "\\.h$")
        list(APPEND game_roots "${entry}")
    endif()
endforeach()

set(faults 0)
# fault(<file> <include line or "">, <text>): prints the fault at the line holding that include.
function(fault file include_line text)
    set(number 1)
    if(include_line)
        file(READ "${SOURCE_DIR}/${file}" content)
        string(FIND "${content}" "${include_line}" at)
        if(at GREATER 0)
            string(SUBSTRING "${content}" 0 ${at} before)
            string(REGEX MATCHALL "\n" breaks "${before}")
            list(LENGTH breaks count)
            math(EXPR number "${count} + 1")
        endif()
    endif()
    message("${file}:${number}: ${text}")
    math(EXPR total "${faults} + 1")
    set(faults ${total} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
     "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp"
     "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
     "${SOURCE_DIR}/apps/*.h" "${SOURCE_DIR}/apps/*.cpp"
     "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp"
     "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")

foreach(source ${sources})
    # Who the file belongs to, and so which modules it may include.
    set(kind "")
    set(scope "")
    set(game_allowed OFF)
    set(tool_dir "")
    set(app_dir "")
    if(source MATCHES "^(apps/[^/]+)/")
        set(app_dir "${CMAKE_MATCH_1}")
    endif()
    if(source MATCHES "^engine/([^/]+)/")
        set(kind engine)
        set(module "${CMAKE_MATCH_1}")
        if(NOT module IN_LIST MODULES)
            fault("${source}" "" "engine/${module}/ is not an engine module: put the file in a module's folder")
            continue()
        endif()
        set(scope ${CLOSURE_${module}})
    elseif(source MATCHES "^engine/")
        fault("${source}" "" "engine files live in a module's folder, engine/<module>/")
        continue()
    elseif(source MATCHES "^tests/engine/([^/]+)/")
        set(kind test)
        set(module "${CMAKE_MATCH_1}")
        if(NOT module IN_LIST MODULES)
            fault("${source}" "" "tests/engine/${module}/ tests no engine module: name the folder after one")
            continue()
        endif()
        set(scope ${CLOSURE_${module}})
    elseif(source MATCHES "^tests/support/")
        set(kind test)
        set(scope ${MODULES})
    elseif(source MATCHES "^tests/")
        set(kind test)
        set(scope ${MODULES})
        set(game_allowed ON)
    elseif(source MATCHES "^(game|apps|bench)/")
        set(kind game)
        set(scope ${MODULES})
        set(game_allowed ON)
    elseif(source MATCHES "^tools/([^/]+)/")
        set(kind tool)
        string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" tool)
        set(tool_dir "tools/${CMAKE_MATCH_1}")
        set(scope ${TOOL_SCOPE_${tool}})
        if(TOOL_GAME_${tool})
            set(game_allowed ON)
        endif()
    else()
        continue()
    endif()

    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
        if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
            set(header "${CMAKE_MATCH_1}")
            set(ours OFF)
            if(header MATCHES "^(engine|game|tests)/")
                set(ours ON)
            endif()
            foreach(root ${game_roots})
                if(header MATCHES "^${root}(/|$)")
                    set(ours ON)
                endif()
            endforeach()
            if(ours)
                fault("${source}" "${line}" "<${header}> is one of our headers: include it in quotes")
            elseif(source MATCHES "^(game|apps)/" AND header MATCHES "[./]")
                fault("${source}" "${line}"
                      "<${header}> is not a standard library header: the game reaches libraries through the engine")
            endif()
            continue()
        endif()
        if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            continue()
        endif()
        set(header "${CMAKE_MATCH_1}")
        get_filename_component(here "${source}" DIRECTORY)

        if(header MATCHES "^engine/([^/]+)/")
            set(target_module "${CMAKE_MATCH_1}")
            if(NOT target_module IN_LIST MODULES)
                fault("${source}" "${line}" "\"${header}\" names no engine module")
            elseif(NOT target_module IN_LIST scope)
                fault("${source}" "${line}"
                      "\"${header}\" is in the ${target_module} module, which this file's module does not link")
            elseif(header IN_LIST INTERNAL AND NOT kind STREQUAL "engine")
                fault("${source}" "${line}" "\"${header}\" is internal to the engine")
            endif()
        elseif(kind STREQUAL "engine")
            fault("${source}" "${line}"
                  "\"${header}\": engine code includes only engine headers, by their \"engine/...\" path")
        elseif(header MATCHES "^tests/")
            if(NOT kind STREQUAL "test")
                fault("${source}" "${line}" "\"${header}\" is a test helper: only tests include it")
            elseif(NOT EXISTS "${SOURCE_DIR}/${header}")
                fault("${source}" "${line}" "\"${header}\" does not exist")
            endif()
        elseif(EXISTS "${SOURCE_DIR}/game/${header}" AND NOT header MATCHES "^game/")
            if(NOT game_allowed)
                fault("${source}" "${line}" "\"${header}\" is a game header, which this file may not include")
            endif()
        elseif(app_dir AND header MATCHES "^${app_dir}/[^/]+$" AND EXISTS "${SOURCE_DIR}/${header}")
            # An app's own header, in its folder, by its path from the checkout.
        elseif(kind STREQUAL "tool" AND EXISTS "${SOURCE_DIR}/${here}/${header}"
               AND "${here}/" MATCHES "^${tool_dir}/")
            # A tool's own header, next to it.
        elseif(kind STREQUAL "test" AND EXISTS "${SOURCE_DIR}/tests/${header}")
            fault("${source}" "${line}" "\"${header}\": include test helpers as \"tests/${header}\"")
        elseif(kind STREQUAL "test" AND EXISTS "${SOURCE_DIR}/${here}/${header}")
            file(RELATIVE_PATH from_root "${SOURCE_DIR}" "${SOURCE_DIR}/${here}/${header}")
            fault("${source}" "${line}" "\"${header}\": include test helpers as \"${from_root}\"")
        else()
            fault("${source}" "${line}" "\"${header}\" is none of our headers reachable from here")
        endif()
    endforeach()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) break the module rules")
endif()
list(LENGTH sources count)
message(STATUS "Includes of ${count} files keep the module rules")
