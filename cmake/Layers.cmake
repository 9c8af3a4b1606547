# One static library per layer of src/, from every .cpp below its folder.
# kidora_layer(NAME DIR [EXCLUDE subdir...] [DEPS target...] [PRIVATE_DEPS target...])

set(KIDORA_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(KIDORA_FUZZ)
    # The fuzz build uses clang, whose warnings differ from the compiler that holds the line.
    list(REMOVE_ITEM KIDORA_WARNINGS -Werror)
endif()
if(KIDORA_SANITIZE AND KIDORA_THREAD_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot run beside AddressSanitizer: use one preset or the other")
endif()
if(KIDORA_SANITIZE)
    set(KIDORA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${KIDORA_SANITIZER_FLAGS})
    add_link_options(${KIDORA_SANITIZER_FLAGS})
    # Its programs are linked at a fixed address: the sanitizers' records of each check and each
    # global point into the program, and as a position-independent program every such pointer
    # was a relocation for the loader, a third of each program's size (600 MB of the units' tests).
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
if(KIDORA_THREAD_SANITIZE)
    set(KIDORA_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${KIDORA_SANITIZER_FLAGS})
    add_link_options(${KIDORA_SANITIZER_FLAGS})
endif()

function(kidora_warnings target)
    target_compile_options(${target} PRIVATE ${KIDORA_WARNINGS})
endfunction()

# Most of a translation unit is the standard library's headers: each target parses them once, into a
# precompiled header that every one of its sources starts from. Only headers from outside the
# project go in, so that editing our own headers never rebuilds it. Turn it off to check that every
# source includes what it uses (and for tools that cannot read the compiler's precompiled headers).
# The sanitized preset keeps it off: GCC's precompiled headers differ from one build folder to the
# next, so a new folder's objects could not come from the compiler cache, and that build is the slowest.
option(KIDORA_PCH "Precompile the standard library's headers for each target" ON)
set(KIDORA_PCH_HEADERS
    <algorithm> <any> <array> <atomic> <bit> <chrono> <cmath> <condition_variable> <cstddef> <cstdint> <cstdio>
    <cstdlib> <cstring> <deque> <exception> <filesystem> <functional> <limits> <map> <memory> <mutex> <optional>
    <ostream> <set> <span> <sstream> <string> <string_view> <thread> <tuple> <type_traits> <unordered_map>
    <unordered_set> <utility> <variant> <vector>)

# kidora_precompile(TARGET [header...]): the standard headers above, and any others the target's
# sources mostly share.
function(kidora_precompile target)
    if(KIDORA_PCH)
        target_precompile_headers(${target} PRIVATE ${KIDORA_PCH_HEADERS} ${ARGN})
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            # From a precompiled header, GCC no longer knows the standard headers' inlined code for a
            # system header's, and reports its memory-access false alarms inside std::string as ours.
            target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
                                                     -Wno-restrict)
        endif()
    endif()
endfunction()

function(kidora_layer name dir)
    cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    foreach(sub IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${dir}/${sub}")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
        kidora_warnings(${name})
        kidora_precompile(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# kidora_test(NAME DIR DEPS... [SHARDS N] [COST SECONDS]): one GoogleTest program from every .cpp
# below tests/DIR. With SHARDS, the program runs as N tests that share its cases, so that long
# play-throughs run side by side. COST is about how long the program (or one shard) takes: ctest
# starts the longest first, so that the short ones fill the cores at the end rather than a long one
# starting last.
function(kidora_test name dir)
    cmake_parse_arguments(PARSE_ARGV 2 opt "" "SHARDS;COST" "")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${opt_UNPARSED_ARGUMENTS} kidora_testing GTest::gtest_main GTest::gmock)
    kidora_sanitizer_defaults(${name})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    kidora_warnings(${name})
    kidora_precompile(${name} <gtest/gtest.h>)
    # Software GL draws on as many threads as the machine has cores in every process; the tests
    # run side by side, so each keeps to two.
    set(environment
        "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2")
    if(NOT opt_COST)
        set(opt_COST 1)
    endif()
    if(NOT opt_SHARDS)
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" COST ${opt_COST})
        return()
    endif()
    math(EXPR last "${opt_SHARDS} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(${name}_${shard} PROPERTIES COST ${opt_COST} ENVIRONMENT
            "${environment};GTEST_TOTAL_SHARDS=${opt_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
endfunction()
