# The public header against Wine's own headers: a Winelib host built as C and as C++ with
# warnings as errors loads this tree's DLL (tests/winelib/). Winelib builds 64-bit hosts here
# (Debian's wine64-tools), so only a 64-bit tree has these tests.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8 OR CMAKE_HOST_WIN32)
    return()
endif()
find_program(VELMORAK_WINEGCC winegcc)
find_program(VELMORAK_WINEGXX wineg++)
if(NOT VELMORAK_WINEGCC OR NOT VELMORAK_WINEGXX)
    message(STATUS "No winegcc (apt-get install wine64-tools): the Winelib header tests are left out")
    return()
endif()
foreach(language c c++)
    if(language STREQUAL "c")
        set(compiler ${VELMORAK_WINEGCC})
        set(name winelib_header_c)
    else()
        set(compiler ${VELMORAK_WINEGXX})
        set(name winelib_header_cxx)
    endif()
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
        -DVELMORAK_SOURCE_DIR=${CMAKE_SOURCE_DIR}
        -DVELMORAK_WORK_DIR=${CMAKE_BINARY_DIR}/${name}
        -DVELMORAK_WINEGCC=${compiler}
        -DVELMORAK_LANGUAGE=${language}
        -DVELMORAK_DLL=$<TARGET_FILE:velmorak>
        -P ${CMAKE_SOURCE_DIR}/tests/winelib/check.cmake)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endforeach()
