# Cross-compiles for 32-bit Windows with the MSVC ABI: clang-cl with Wine's headers and import
# libraries as the SDK (see msvc-wine-common.cmake).
set(CMAKE_SYSTEM_PROCESSOR X86)
set(VELMORAK_CLANG_TARGET i686-pc-windows-msvc)
set(VELMORAK_WINE_LIB /usr/lib/i386-linux-gnu/wine/i386-windows)
include(${CMAKE_CURRENT_LIST_DIR}/msvc-wine-common.cmake)
