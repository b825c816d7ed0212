# swap-dll.cmake - run with cmake -P by the fixture of cmake/swapped-dll.cmake: makes
# VELMORAK_TO a fresh copy of the programs' folder VELMORAK_FROM with VELMORAK_DLL as its
# VELMORAK.DLL.
foreach(var VELMORAK_FROM VELMORAK_TO VELMORAK_DLL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "swap-dll: ${var} is not set")
    endif()
endforeach()
if(NOT EXISTS ${VELMORAK_DLL})
    message(FATAL_ERROR "swap-dll: no DLL at ${VELMORAK_DLL}; build its tree first")
endif()
file(REMOVE_RECURSE ${VELMORAK_TO})
file(COPY ${VELMORAK_FROM}/ DESTINATION ${VELMORAK_TO})
file(COPY_FILE ${VELMORAK_DLL} ${VELMORAK_TO}/VELMORAK.DLL)
message(STATUS "swap-dll: ${VELMORAK_TO} runs against ${VELMORAK_DLL}")
