# The test programs (GoogleTest from cmake/googletest.cmake), every program loading the real
# DLL by name from the folder it runs in, bin/, where the DLL is built.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

file(GLOB HARNESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/harness/*.cpp)
add_library(spinharness STATIC ${HARNESS_SOURCES})
target_include_directories(spinharness PUBLIC include spin tests/harness)
target_link_libraries(spinharness PUBLIC gtest user32 gdi32 kernel32)
velmorak_warnings(spinharness)

# A host of its own for what needs a fresh process: the DLL's entry point called by hand, and a
# copy of the DLL under another file name.
add_executable(spinprobe ${CMAKE_SOURCE_DIR}/tests/tools/spinprobe.cpp)
target_include_directories(spinprobe PRIVATE include)
target_link_libraries(spinprobe PRIVATE user32 gdi32 kernel32)
velmorak_static_runtime(spinprobe)
velmorak_warnings(spinprobe)

# One program per group of behaviour: tests/test_<group>.cpp.
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/test_*.cpp)
foreach(source ${TEST_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE spinharness)
    velmorak_static_runtime(${name})
    velmorak_warnings(${name})
    add_dependencies(${name} velmorak spinprobe)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    # Programs that drive real input need the foreground window to themselves.
    file(STRINGS ${source} uses_input REGEX "SendInput|RealKey|RealClick|Foreground")
    if(uses_input)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
    endif()
endforeach()
