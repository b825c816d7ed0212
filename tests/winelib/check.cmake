# check.cmake - run with cmake -P by CTest: builds tests/winelib/winelibhost.c with winegcc as C
# or with wineg++ as C++ (VELMORAK_LANGUAGE), warnings as errors, and runs it under Wine against
# VELMORAK_DLL.
foreach(var VELMORAK_SOURCE_DIR VELMORAK_WORK_DIR VELMORAK_WINEGCC VELMORAK_LANGUAGE VELMORAK_DLL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "winelib: ${var} is not set")
    endif()
endforeach()

# C in the GNU dialect: Wine's winsock.h, which windows.h takes in, needs the BSD type names
# that strict ISO C hides.
if(VELMORAK_LANGUAGE STREQUAL "c")
    set(standard -std=gnu99)
else()
    set(standard -std=c++17)
endif()
set(host ${VELMORAK_WORK_DIR}/winelibhost-${VELMORAK_LANGUAGE}.exe)
file(REMOVE_RECURSE ${VELMORAK_WORK_DIR})
file(MAKE_DIRECTORY ${VELMORAK_WORK_DIR})
execute_process(
    COMMAND ${VELMORAK_WINEGCC} -x ${VELMORAK_LANGUAGE} ${standard} -mconsole -Wall -Wextra -Wpedantic -Wshadow
            -Wconversion -Werror -I${VELMORAK_SOURCE_DIR}/include -o ${host}
            ${VELMORAK_SOURCE_DIR}/tests/winelib/winelibhost.c
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "winelib: the ${VELMORAK_LANGUAGE} host does not build\n${out}\n${err}")
endif()
execute_process(COMMAND ${VELMORAK_SOURCE_DIR}/scripts/wine-run.sh ${host}.so ${VELMORAK_DLL}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "winelibhost: ok")
    message(FATAL_ERROR "winelib: the ${VELMORAK_LANGUAGE} host failed (${rc})\n${out}\n${err}")
endif()
message(STATUS "${out}")
