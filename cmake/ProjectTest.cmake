# SPDX-License-Identifier: MIT
# project_add_test(NAME SOURCES src... LIBS lib... [QT])
# Adds one test executable. GoogleTest executables register each test case with ctest; a QT
# test runs as one ctest entry on the offscreen platform. Both get TEST_DATA_DIR (the
# project's fixtures) and REAL_DATA_DIR (the shared real comment files) as definitions. Every
# test runs in the C.UTF-8 locale, so that the texts it checks are the untranslated ones
# whatever the language of the machine.
find_package(GTest REQUIRED)
set(COMMENTTOOLS_REAL_DATA_DIR "${PROJECT_SOURCE_DIR}/../shared/data/real" CACHE PATH
    "The real comment files some tests read; they skip when it is missing")
include(GoogleTest)

function(project_add_test name)
    cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_compile_definitions(${name} PRIVATE
        TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        REAL_DATA_DIR="${COMMENTTOOLS_REAL_DATA_DIR}")
    project_include_root(${name} PRIVATE tests ${PROJECT_SOURCE_DIR}/tests)
    if(T_QT)
        target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
    else()
        target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
            PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
    endif()
endfunction()
