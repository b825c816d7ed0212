# The MSVC ABI for 32-bit Windows. In Visual Studio or a Developer Command Prompt for x86, the
# environment's cl and link; elsewhere clang-cl with Wine's SDK (toolchain-msvc-wine-x86.cmake).
if(CMAKE_HOST_WIN32)
    set(CMAKE_C_COMPILER cl)
    set(CMAKE_CXX_COMPILER cl)
else()
    include(${CMAKE_CURRENT_LIST_DIR}/toolchain-msvc-wine-x86.cmake)
endif()
