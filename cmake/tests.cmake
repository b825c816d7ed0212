# The test programs (GoogleTest from cmake/googletest.cmake), every program loading the real
# DLL by name from the folder it runs in, bin/, where the DLL is built.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

file(GLOB HARNESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/harness/*.cpp)
add_library(spinharness STATIC ${HARNESS_SOURCES})
target_include_directories(spinharness PUBLIC include spin tests/harness)
target_include_directories(spinharness PUBLIC tests/cases)
target_link_libraries(spinharness PUBLIC spinhooks gtest oleacc oleaut32 ole32 user32 gdi32 kernel32)
velmorak_warnings(spinharness)

# A host of its own for what needs a fresh process: the DLL's entry point called by hand, and a
# copy of the DLL under another file name.
add_executable(spinprobe ${CMAKE_SOURCE_DIR}/tests/tools/spinprobe.cpp)
target_include_directories(spinprobe PRIVATE include)
target_link_libraries(spinprobe PRIVATE spinhooks user32 gdi32 kernel32)
velmorak_static_runtime(spinprobe)
velmorak_warnings(spinprobe)

# A screen reader in a process of its own. The accessibility tests run the one of this tree and
# that of the other width's tree, the sibling build folder.
add_executable(spinreader ${CMAKE_SOURCE_DIR}/tests/tools/spinreader.cpp)
target_link_libraries(spinreader PRIVATE oleacc oleaut32 ole32 user32 kernel32)
velmorak_static_runtime(spinreader)
velmorak_warnings(spinreader)
# The sibling tree of the other width: build/i686 beside build/x86_64, build/<toolchain>-x86
# beside build/<toolchain>-x64.
get_filename_component(build_parent ${CMAKE_BINARY_DIR} DIRECTORY)
get_filename_component(build_name ${CMAKE_BINARY_DIR} NAME)
if(build_name MATCHES "x86_64$")
    string(REGEX REPLACE "x86_64$" "i686" other_name ${build_name})
elseif(build_name MATCHES "i686$")
    string(REGEX REPLACE "i686$" "x86_64" other_name ${build_name})
elseif(build_name MATCHES "x64$")
    string(REGEX REPLACE "x64$" "x86" other_name ${build_name})
else()
    string(REGEX REPLACE "x86$" "x64" other_name ${build_name})
endif()
set(VELMORAK_OTHER_BIN ${build_parent}/${other_name}/bin CACHE PATH
    "The bin folder of the other pointer width's tree, for the screen reader of that width")

# Some runs set up Wine itself (a prefix at another DPI, the locale that gives the code page):
# they exist only where the programs run under Wine.
if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
    set(VELMORAK_UNDER_WINE ON)
else()
    set(VELMORAK_UNDER_WINE OFF)
endif()

# One program per group of behaviour: tests/test_<group>.cpp.
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/test_*.cpp)
foreach(source ${TEST_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE spinharness)
    velmorak_static_runtime(${name})
    velmorak_warnings(${name})
    add_dependencies(${name} velmorak spinprobe spinreader)
    if(name STREQUAL "test_mbcs")
        continue() # registered below, once for each code page
    endif()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "VELMORAK_OTHER_BIN=${VELMORAK_OTHER_BIN}")
    # Programs that drive real input need the foreground window to themselves.
    file(STRINGS ${source} uses_input REGEX "SendInput|RealKey|RealClick|Foreground")
    if(uses_input)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
    endif()
    # Programs that change the colours change them for every program of the Wine session: they
    # run alone, the random host's (RandomHost) included.
    file(STRINGS ${source} sets_colours REGEX "SchemeColours|RandomHost")
    if(sets_colours)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()
# The longest programs: a parallel run starts them first.
set_tests_properties(test_leaks test_random PROPERTIES COST 100)

# The themed host: a version 6 common-controls manifest embedded with the resource compiler,
# and uxtheme for the reference pictures it draws itself.
target_sources(test_theme PRIVATE ${CMAKE_SOURCE_DIR}/tests/theme/commoncontrols6.rc)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/theme/commoncontrols6.rc PROPERTIES OBJECT_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/theme/commoncontrols6.manifest)
target_link_libraries(test_theme PRIVATE uxtheme)
target_link_libraries(test_theme_classic PRIVATE uxtheme)

# The version 6 activation context that some controls of these programs are made in.
foreach(name test_edit_procs test_random test_leaks)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/theme/commoncontrols6-context.rc)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/theme/commoncontrols6-context.rc PROPERTIES OBJECT_DEPENDS
        ${CMAKE_SOURCE_DIR}/tests/theme/commoncontrols6.manifest)
endforeach()

# The property sheets of the keyboard's way through nested dialogs.
target_link_libraries(test_focus_nav PRIVATE comctl32)

# The DPI program again at 144 and 192 DPI, each in a Wine prefix of its own.
if(VELMORAK_UNDER_WINE)
    foreach(dpi 144 192)
        add_test(NAME test_dpi_${dpi} COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-dpi.sh ${dpi} $<TARGET_FILE:test_dpi>
                 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
        set_tests_properties(test_dpi_${dpi} PROPERTIES TIMEOUT 600)
    endforeach()
endif()

# Text in other scripts. Under Wine the program runs in the ordinary code page, 1252 (from the C
# locale, whatever the user's is), and again under a Japanese locale (code page 932, from
# ja_JP.UTF-8), and checks that it got the code page it was started for; elsewhere it runs once, in the system's code page. A copy built with the
# UTF-8 manifest runs in code page 65001 everywhere.
if(VELMORAK_UNDER_WINE)
    add_test(NAME test_mbcs_1252 COMMAND test_mbcs WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(test_mbcs_1252 PROPERTIES TIMEOUT 600 RESOURCE_LOCK desktop VELMORAK_PROGRAM test_mbcs
        ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;VELMORAK_MBCS_ACP=1252")
    add_test(NAME test_mbcs_932 COMMAND test_mbcs WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(test_mbcs_932 PROPERTIES TIMEOUT 600 RESOURCE_LOCK desktop
        ENVIRONMENT "LC_ALL=ja_JP.UTF-8;LANG=ja_JP.UTF-8;VELMORAK_MBCS_ACP=932")
else()
    add_test(NAME test_mbcs COMMAND test_mbcs WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(test_mbcs PROPERTIES TIMEOUT 600 RESOURCE_LOCK desktop)
endif()
# A copy of a test program built with the UTF-8 manifest: name, then its sources.
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/mbcs/utf8host.rc PROPERTIES OBJECT_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/mbcs/utf8host.manifest)
function(velmorak_utf8_program name)
    add_executable(${name} ${ARGN} ${CMAKE_SOURCE_DIR}/tests/mbcs/utf8host.rc)
    target_link_libraries(${name} PRIVATE spinharness)
    velmorak_static_runtime(${name})
    velmorak_warnings(${name})
    add_dependencies(${name} velmorak spinprobe)
endfunction()
velmorak_utf8_program(test_mbcs_utf8 ${CMAKE_SOURCE_DIR}/tests/test_mbcs.cpp)
add_test(NAME test_mbcs_utf8 COMMAND test_mbcs_utf8 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(test_mbcs_utf8 PROPERTIES TIMEOUT 600 RESOURCE_LOCK desktop ENVIRONMENT "VELMORAK_MBCS_ACP=65001")

# The random use again in the hosts that differ most from the ordinary one: under a Japanese
# locale (code page 932), in UTF-8 (a copy built with the UTF-8 manifest) and at 144 DPI. Each
# checks that it got the code page it was started for, and runs fewer sequences of its own.
velmorak_utf8_program(test_random_utf8 ${CMAKE_SOURCE_DIR}/tests/test_random.cpp
    ${CMAKE_SOURCE_DIR}/tests/theme/commoncontrols6-context.rc)
set(random_fewer "VELMORAK_RANDOM_SEQUENCES=500")
add_test(NAME test_random_utf8 COMMAND test_random_utf8 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(test_random_utf8 PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE COST 50
    ENVIRONMENT "${random_fewer};VELMORAK_RANDOM_BASE=20270101;VELMORAK_RANDOM_ACP=65001")
if(VELMORAK_UNDER_WINE)
    add_test(NAME test_random_932 COMMAND test_random WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(test_random_932 PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE COST 50
        ENVIRONMENT "LC_ALL=ja_JP.UTF-8;LANG=ja_JP.UTF-8;${random_fewer};VELMORAK_RANDOM_BASE=20270201;VELMORAK_RANDOM_ACP=932")
    add_test(NAME test_random_dpi144 COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-dpi.sh 144 $<TARGET_FILE:test_random>
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(test_random_dpi144 PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE COST 50
        ENVIRONMENT "${random_fewer};VELMORAK_RANDOM_BASE=20270301")
endif()
# And beside a screen reader on another thread, whose calls meet the host's at any moment.
add_test(NAME test_random_threads COMMAND test_random WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(test_random_threads PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE COST 50 VELMORAK_PROGRAM test_random
    ENVIRONMENT "${random_fewer};VELMORAK_RANDOM_BASE=20270401;VELMORAK_RANDOM_THREAD_READER=1")
