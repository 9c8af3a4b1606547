# What a sanitized program is told without a variable in its environment: the leak checker's
# suppressions (tests/support/leaks.supp) and options, and the race checker's suppressions
# (tests/support/races.supp), compiled into the programs that the build runs or that are run from
# it, so that a sanitized driver, monkey or test run is clean by default. Each runtime asks the
# program for them as it starts; a build without sanitizers carries nothing of them.
#
# kidora_sanitizer_defaults(TARGET): links them into an executable of a sanitized build.
set(KIDORA_LEAK_SUPPRESSIONS_FILE ${PROJECT_SOURCE_DIR}/tests/support/leaks.supp)
set(KIDORA_RACE_SUPPRESSIONS_FILE ${PROJECT_SOURCE_DIR}/tests/support/races.supp)
if(KIDORA_SANITIZE OR KIDORA_THREAD_SANITIZE)
    file(READ ${KIDORA_LEAK_SUPPRESSIONS_FILE} KIDORA_LEAK_SUPPRESSIONS)
    file(READ ${KIDORA_RACE_SUPPRESSIONS_FILE} KIDORA_RACE_SUPPRESSIONS)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KIDORA_LEAK_SUPPRESSIONS_FILE}
                                                                   ${KIDORA_RACE_SUPPRESSIONS_FILE})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp.in ${PROJECT_BINARY_DIR}/generated/SanitizerDefaults.cpp
                   @ONLY)
    add_library(kidora_sanitizer_defaults OBJECT ${PROJECT_BINARY_DIR}/generated/SanitizerDefaults.cpp)
endif()

function(kidora_sanitizer_defaults target)
    if(TARGET kidora_sanitizer_defaults)
        target_link_libraries(${target} PRIVATE kidora_sanitizer_defaults)
    endif()
endfunction()
