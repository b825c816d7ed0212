# Cross-compiles for 64-bit Windows with the MSVC ABI: clang-cl with Wine's headers and import
# libraries as the SDK (see msvc-wine-common.cmake).
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VELMORAK_CLANG_TARGET x86_64-pc-windows-msvc)
set(VELMORAK_WINE_LIB /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
include(${CMAKE_CURRENT_LIST_DIR}/msvc-wine-common.cmake)
