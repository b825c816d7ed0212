# test_install.cmake - the package as a host project uses it: install the build into a fresh
# prefix, configure and build tests/install against it with find_package(velmorak) and the
# build's generator, toolchain file and C compiler, and run the host program (under Wine when
# the build has an emulator). Run by CTest with cmake -P.
foreach(var VELMORAK_SOURCE_DIR VELMORAK_BUILD_DIR VELMORAK_WORK_DIR VELMORAK_GENERATOR VELMORAK_VERSION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "test_install: ${var} is not set")
    endif()
endforeach()

set(prefix ${VELMORAK_WORK_DIR}/prefix)
set(host_build ${VELMORAK_WORK_DIR}/host)

function(run step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "test_install: ${step} failed (${rc})\n${out}\n${err}")
    endif()
    set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${VELMORAK_WORK_DIR})
run("install" ${CMAKE_COMMAND} --install ${VELMORAK_BUILD_DIR} --prefix ${prefix})
set(files bin/VELMORAK.DLL include/velmorak.h lib/cmake/velmorak/velmorakConfig.cmake
          lib/cmake/velmorak/velmorakConfigVersion.cmake share/doc/velmorak/README.md share/doc/velmorak/using.md
          share/doc/velmorak/reference.md)
if(VELMORAK_HAS_DEMO)
    list(APPEND files bin/spindemo.exe)
endif()
foreach(file ${files})
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "test_install: the prefix has no ${file}")
    endif()
endforeach()

set(configure -G ${VELMORAK_GENERATOR} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix}
    -DVELMORAK_EXPECTED_VERSION=${VELMORAK_VERSION})
if(VELMORAK_TOOLCHAIN)
    list(APPEND configure -DCMAKE_TOOLCHAIN_FILE=${VELMORAK_TOOLCHAIN})
endif()
if(VELMORAK_C_COMPILER)
    list(APPEND configure -DCMAKE_C_COMPILER=${VELMORAK_C_COMPILER})
endif()
run("configure the host" ${CMAKE_COMMAND} -S ${VELMORAK_SOURCE_DIR}/tests/install -B ${host_build} ${configure})
run("build the host" ${CMAKE_COMMAND} --build ${host_build})
run("run the host" ${VELMORAK_EMULATOR} ${host_build}/installhost.exe)
if(NOT run_output MATCHES "installhost: ok")
    message(FATAL_ERROR "test_install: the host said\n${run_output}")
endif()
message(STATUS "${run_output}")
