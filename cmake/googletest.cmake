# GoogleTest for the test programs: the host's package when it has one for this target, else
# built here from a source folder (the distribution's by default). Either way the programs link
# the targets gtest and gtest_main. VELMORAK_HAVE_GTEST tells whether there is a GoogleTest.
find_package(GTest QUIET)
if(TARGET GTest::gtest AND TARGET GTest::gtest_main)
    add_library(gtest ALIAS GTest::gtest)
    add_library(gtest_main ALIAS GTest::gtest_main)
    set(VELMORAK_HAVE_GTEST ON)
    return()
endif()

set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, used when find_package(GTest) finds none")
if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(STATUS "No GoogleTest (package or ${GTEST_SOURCE_DIR}): the test programs are not built")
    set(VELMORAK_HAVE_GTEST OFF)
    return()
endif()
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
set(VELMORAK_HAVE_GTEST ON)
