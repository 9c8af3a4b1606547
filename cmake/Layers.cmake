# One static library per layer of src/, from every .cpp below its folder.
# kidora_layer(NAME DIR [EXCLUDE subdir...] [DEPS target...] [PRIVATE_DEPS target...])

set(KIDORA_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(KIDORA_FUZZ)
    # The fuzz build uses clang, whose warnings differ from the compiler that holds the line.
    list(REMOVE_ITEM KIDORA_WARNINGS -Werror)
endif()
if(KIDORA_SANITIZE)
    set(KIDORA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${KIDORA_SANITIZER_FLAGS})
    add_link_options(${KIDORA_SANITIZER_FLAGS})
endif()

function(kidora_warnings target)
    target_compile_options(${target} PRIVATE ${KIDORA_WARNINGS})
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
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    kidora_warnings(${name})
    # Software GL draws on as many threads as the machine has cores in every process; the tests
    # run side by side, so each keeps to two.
    set(environment
        "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/leaks.supp")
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
