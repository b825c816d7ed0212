# GoogleTest for the test programs: the host's package when it has one for this target, else
# built here from a source folder (the distribution's by default). Either way the programs link
# the targets gtest and gtest_main. VELMORAK_HAVE_GTEST tells whether there is a GoogleTest.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, used when find_package(GTest) finds none")

# A cross build looks for the package only under the target's root: the build machine's own
# GoogleTest is built for the build machine.
set(_velmorak_package_mode ${CMAKE_FIND_ROOT_PATH_MODE_PACKAGE})
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endif()
find_package(GTest QUIET)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ${_velmorak_package_mode})

if(TARGET GTest::gtest AND TARGET GTest::gtest_main)
    add_library(gtest ALIAS GTest::gtest)
    add_library(gtest_main ALIAS GTest::gtest_main)
    set(VELMORAK_HAVE_GTEST ON)
elseif(EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
    set(VELMORAK_HAVE_GTEST ON)
else()
    message(STATUS "No GoogleTest (package or ${GTEST_SOURCE_DIR}): the test programs are not built")
    set(VELMORAK_HAVE_GTEST OFF)
endif()
