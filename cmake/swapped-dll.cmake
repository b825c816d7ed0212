# The test programs against other builds of the DLL. For each NAME=PATH of VELMORAK_SWAPPED_DLLS
# (for instance the MSVC-ABI DLL of the same width, whose toolchain builds no C++ program), every
# test program of this tree runs again as <program>@NAME, with the label NAME, from bin-NAME/: a
# copy of bin/ with that DLL in place of the tree's own, made by the fixture test swap@NAME
# (labelled setup: a parallel runner runs it before the programs).
#   ctest --test-dir <tree> -L NAME        that DLL only
#   ctest --test-dir <tree> -LE swapped    the tree's own DLL only
set(VELMORAK_SWAPPED_DLLS "" CACHE STRING "NAME=PATH pairs: other builds of VELMORAK.DLL to run the test programs against")

get_directory_property(_velmorak_tests TESTS)
foreach(_pair ${VELMORAK_SWAPPED_DLLS})
    if(NOT _pair MATCHES "^([A-Za-z0-9_-]+)=(.+)$")
        message(FATAL_ERROR "VELMORAK_SWAPPED_DLLS: '${_pair}' is not NAME=PATH")
    endif()
    set(_label ${CMAKE_MATCH_1})
    set(_dll ${CMAKE_MATCH_2})
    set(_bin ${CMAKE_BINARY_DIR}/bin-${_label})
    add_test(NAME swap@${_label} COMMAND ${CMAKE_COMMAND} -DVELMORAK_FROM=${CMAKE_BINARY_DIR}/bin
             -DVELMORAK_TO=${_bin} -DVELMORAK_DLL=${_dll} -P ${CMAKE_CURRENT_LIST_DIR}/swap-dll.cmake)
    set_tests_properties(swap@${_label} PROPERTIES FIXTURES_SETUP swap-${_label} LABELS "swapped;${_label};setup")
    # The programs are the tests named after this tree's executables (the GoogleTest programs),
    # and those whose property VELMORAK_PROGRAM names the executable they run.
    foreach(_test ${_velmorak_tests})
        get_test_property(${_test} VELMORAK_PROGRAM _program)
        if(NOT _program)
            set(_program ${_test})
        endif()
        if(NOT TARGET ${_program})
            continue()
        endif()
        get_target_property(_type ${_program} TYPE)
        if(NOT _type STREQUAL "EXECUTABLE")
            continue()
        endif()
        add_test(NAME ${_test}@${_label} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${_bin}/$<TARGET_FILE_NAME:${_program}>
                 WORKING_DIRECTORY ${_bin})
        set_tests_properties(${_test}@${_label} PROPERTIES FIXTURES_REQUIRED swap-${_label} LABELS "swapped;${_label}")
        foreach(_property TIMEOUT RESOURCE_LOCK RUN_SERIAL ENVIRONMENT COST)
            get_test_property(${_test} ${_property} _value)
            if(_value)
                set_tests_properties(${_test}@${_label} PROPERTIES ${_property} "${_value}")
            endif()
        endforeach()
    endforeach()
endforeach()
