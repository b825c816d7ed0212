# The demo host: the dialog and its parts as a library (the demo's test builds them in too),
# and the program that shows the dialog, or drives it with --script.
add_library(spindemo_dialog STATIC
    demo/demodialog.cpp
    demo/demolog.cpp
    demo/pngencode.cpp
    demo/snapshot.cpp)
target_include_directories(spindemo_dialog PUBLIC demo include)
target_link_libraries(spindemo_dialog PUBLIC user32 gdi32 kernel32)
velmorak_warnings(spindemo_dialog)

# A demo program: the dialog, its scripted use and the manifest resource that gives its look.
function(velmorak_demo_program name manifest_rc)
    add_executable(${name} WIN32
        demo/demomain.cpp
        demo/demoscript.cpp
        demo/demoaccess.cpp
        demo/demolook.cpp
        demo/demo.rc
        ${manifest_rc})
    target_link_libraries(${name} PRIVATE spindemo_dialog oleacc oleaut32 ole32)
    velmorak_static_runtime(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    velmorak_warnings(${name})
    add_dependencies(${name} velmorak)
endfunction()

velmorak_demo_program(spindemo demo/demomanifest.rc)
# The same demo with the classic look of a host without the version 6 manifest: the main job
# takes its pictures of the classic look and of the high-contrast scheme with it.
velmorak_demo_program(spindemo_classic demo/demoutf8.rc)
set_source_files_properties(demo/demo.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_SOURCE_DIR}/demo/demoids.h;${CMAKE_SOURCE_DIR}/include/velmorak.h")
set_source_files_properties(demo/demomanifest.rc PROPERTIES OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/demo/spindemo.manifest)
set_source_files_properties(demo/demoutf8.rc PROPERTIES OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/demo/demo.manifest)

# The demo's test drives the same dialog from the same template. The dialog is large and
# its input real: both it and the scripted use run alone, where no other test's window can
# come forward and take the keys or the clicks.
if(TARGET test_demo)
    target_sources(test_demo PRIVATE demo/demo.rc demo/demoutf8.rc)
    target_link_libraries(test_demo PRIVATE spindemo_dialog)
    set_tests_properties(test_demo PROPERTIES RUN_SERIAL TRUE)
endif()

# The scripted use, as the main-job command runs it where there is no display.
set(DEMO_SCRIPT_FOLDER ${CMAKE_BINARY_DIR}/demo-script)
file(MAKE_DIRECTORY ${DEMO_SCRIPT_FOLDER})
add_test(NAME demo_script COMMAND spindemo --script WORKING_DIRECTORY ${DEMO_SCRIPT_FOLDER})
set_tests_properties(demo_script PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
