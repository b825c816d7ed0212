# GoogleTest for the test programs: the host's package when it has one for this target, else
# built here from a source folder (the distribution's by default), else, when
# VELMORAK_FETCH_GTEST is on, downloaded at configure time. Either way the programs link the
# targets gtest and gtest_main. VELMORAK_HAVE_GTEST tells whether there is a GoogleTest.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, used when find_package(GTest) finds none")
option(VELMORAK_FETCH_GTEST "Download GoogleTest with FetchContent when no package or source folder has it (needs a network)" OFF)

# A cross build looks for the package only under the target's root: the build machine's own
# GoogleTest is built for the build machine.
set(_velmorak_package_mode ${CMAKE_FIND_ROOT_PATH_MODE_PACKAGE})
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endif()
find_package(GTest QUIET)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ${_velmorak_package_mode})

# Built here, GoogleTest takes the static runtime that every program of the project links.
macro(_velmorak_gtest_options)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
endmacro()

if(TARGET GTest::gtest AND TARGET GTest::gtest_main)
    add_library(gtest ALIAS GTest::gtest)
    add_library(gtest_main ALIAS GTest::gtest_main)
    set(VELMORAK_HAVE_GTEST ON)
elseif(EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
    _velmorak_gtest_options()
    add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
    set(VELMORAK_HAVE_GTEST ON)
elseif(VELMORAK_FETCH_GTEST)
    include(FetchContent)
    _velmorak_gtest_options()
    FetchContent_Declare(googletest
        GIT_REPOSITORY https://github.com/google/googletest.git
        GIT_TAG v1.14.0
        GIT_SHALLOW TRUE)
    FetchContent_MakeAvailable(googletest)
    set(VELMORAK_HAVE_GTEST ON)
else()
    message(STATUS "No GoogleTest: the test programs are skipped. To build them, install GoogleTest "
                   "(Debian: apt-get install googletest; vcpkg: vcpkg install gtest), or set GTEST_SOURCE_DIR "
                   "to its sources, or configure with -DVELMORAK_FETCH_GTEST=ON to download it")
    set(VELMORAK_HAVE_GTEST OFF)
endif()
