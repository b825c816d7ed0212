# Every program and the DLL carry their compiler's runtime inside: a host copies VELMORAK.DLL
# alone, and the test programs run from their folder. MSVC links its static C runtime; the GNU
# drivers (GCC, and Clang for the mingw target) link statically.
set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")

function(velmorak_static_runtime target)
    if(NOT MSVC)
        target_link_options(${target} PRIVATE -static)
    endif()
endfunction()
