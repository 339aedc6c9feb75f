# The Windows build's GoogleTest programs, made from the Linux suite's sources: the
# golden renders through the plug-in's shared code, and the plug-in host
# (tests/plugins) with the built VST3. Each TEST_P is a CTest test that runs its rows
# in one Windows process under Wine (tests/windows/run.sh), in the run's prefix.

# GoogleTest from Debian's sources (package googletest), compiled by the cross compiler:
# Debian ships it built for Linux only. The tests use no GoogleMock.
set(ZERIZAZU_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources, compiled for the Windows tests")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZERIZAZU_GOOGLETEST_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(test_headers <gtest/gtest.h>)

# One CTest test per TEST_P of the sources, which runs all of its rows: a process under
# Wine costs 2 to 4 s more than the test itself (the prefix's services start with the
# first and end with the last), which one process per row would multiply. A filter that
# matches no test fails, so a renamed test cannot pass by running nothing; a plain TEST or
# TEST_F, which this scan would not register, stops the configuration.
function(zerizazu_add_wine_tests target)
    cmake_parse_arguments(arg "" "TIMEOUT" "SOURCES" ${ARGN})
    foreach(source IN LISTS arg_SOURCES)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(STRINGS ${source} unregistered REGEX "^ *TEST(_F)? \\(")
        if(unregistered)
            message(FATAL_ERROR "${source}: the Windows build runs TEST_P tests only (Programs.cmake): ${unregistered}")
        endif()
        file(STRINGS ${source} lines REGEX "^ *TEST_P \\(")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^ *TEST_P \\(([A-Za-z0-9_]+), ([A-Za-z0-9_]+)\\).*" "\\1.\\2" name "${line}")
            add_test(NAME windows.${name}
                COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run.sh ${ZERIZAZU_WINE_PREFIX}
                    $<TARGET_FILE:${target}> --gtest_filter=*/${name}/*)
            set_tests_properties(windows.${name} PROPERTIES FIXTURES_REQUIRED wine
                TIMEOUT ${arg_TIMEOUT} FAIL_REGULAR_EXPRESSION "Running 0 tests")
        endforeach()
    endforeach()
endfunction()

# The golden renders, compared with the stored ones (within the tolerance that
# GoldenRenderTest.cpp gives Windows' maths). The source tree is on Wine's drive Z:.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/TestLocations.h CONTENT
"#pragma once
#define ZERIZAZU_SOURCE_DIR \"Z:${PROJECT_SOURCE_DIR}\"
")
set(golden_sources ${PROJECT_SOURCE_DIR}/tests/golden/GoldenRenderTest.cpp)
add_executable(zerizazu_golden_tests ${golden_sources} ${PROJECT_SOURCE_DIR}/tests/support/JuceMain.cpp)
zerizazu_use_shared_code(zerizazu_golden_tests PRECOMPILE ${test_headers})
target_include_directories(zerizazu_golden_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_compile_options(zerizazu_golden_tests PRIVATE -O1)
target_link_libraries(zerizazu_golden_tests PRIVATE GTest::gtest)
zerizazu_add_wine_tests(zerizazu_golden_tests TIMEOUT 300 SOURCES ${golden_sources})

# The plug-in host with the VST3.
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/plugins ${CMAKE_CURRENT_BINARY_DIR}/plugins)
foreach(source IN ITEMS HostTest HostSequenceTest AbuseTest PresetTest)
    list(APPEND host_test_sources ${PROJECT_SOURCE_DIR}/tests/plugins/${source}.cpp)
endforeach()
zerizazu_add_wine_tests(zerizazu_plugin_tests TIMEOUT 300 SOURCES ${host_test_sources})
