# The MSVC ABI without Visual Studio: clang-cl, lld-link and llvm-rc, with Wine's own Windows and
# C runtime headers and import libraries (Debian's libwine-dev) standing in for the Windows SDK
# and the C runtime. Included by toolchain-msvc-wine-<arch>.cmake after it sets
# CMAKE_SYSTEM_PROCESSOR, VELMORAK_CLANG_TARGET and VELMORAK_WINE_LIB.
#
# There is no MSVC C++ standard library here: such a tree builds the DLL and the package only
# (VELMORAK_DLL_ONLY); the test programs of a mingw tree of the same width run against its DLL.
set(CMAKE_SYSTEM_NAME Windows)

find_program(VELMORAK_CLANG_CL NAMES clang-cl clang-cl-19 clang-cl-16 clang-cl-15 clang-cl-14 REQUIRED)
find_program(VELMORAK_LLD_LINK NAMES lld-link lld-link-19 lld-link-16 lld-link-15 lld-link-14 REQUIRED)
find_program(VELMORAK_LLVM_LIB NAMES llvm-lib llvm-lib-19 llvm-lib-16 llvm-lib-15 llvm-lib-14 REQUIRED)
find_program(VELMORAK_LLVM_RC NAMES llvm-rc llvm-rc-19 llvm-rc-16 llvm-rc-15 llvm-rc-14 REQUIRED)
find_program(VELMORAK_LLVM_MT NAMES llvm-mt llvm-mt-19 llvm-mt-16 llvm-mt-15 llvm-mt-14)

set(CMAKE_C_COMPILER ${VELMORAK_CLANG_CL})
set(CMAKE_CXX_COMPILER ${VELMORAK_CLANG_CL})
set(CMAKE_C_COMPILER_TARGET ${VELMORAK_CLANG_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${VELMORAK_CLANG_TARGET})
set(CMAKE_LINKER ${VELMORAK_LLD_LINK})
set(CMAKE_AR ${VELMORAK_LLVM_LIB})
set(CMAKE_RC_COMPILER ${VELMORAK_LLVM_RC})
if(VELMORAK_LLVM_MT)
    set(CMAKE_MT ${VELMORAK_LLVM_MT})
endif()
# Nothing links before the import libraries below exist.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(VELMORAK_WINE_INCLUDE /usr/include/wine/wine)
if(NOT EXISTS ${VELMORAK_WINE_INCLUDE}/windows/windows.h OR NOT EXISTS ${VELMORAK_WINE_LIB}/libkernel32.a)
    message(FATAL_ERROR "msvc-wine: Wine's headers and import libraries are missing (apt-get install libwine-dev libwine-dev:i386)")
endif()

# lld-link looks for NAME.lib; Wine names its import libraries libNAME.a.
set(VELMORAK_WINE_LIBS ${CMAKE_BINARY_DIR}/wine-sdk-lib)
file(MAKE_DIRECTORY ${VELMORAK_WINE_LIBS})
file(GLOB _velmorak_wine_archives ${VELMORAK_WINE_LIB}/lib*.a)
foreach(_archive ${_velmorak_wine_archives})
    get_filename_component(_name ${_archive} NAME_WE)
    string(REGEX REPLACE "^lib" "" _name ${_name})
    if(NOT EXISTS ${VELMORAK_WINE_LIBS}/${_name}.lib)
        file(CREATE_LINK ${_archive} ${VELMORAK_WINE_LIBS}/${_name}.lib SYMBOLIC)
    endif()
endforeach()

# Wine's msvcrt headers as the C runtime's (_MSVCR_VER=0 is msvcrt.dll itself), no stack
# cookies and no default libraries: the cookie's code and the entry point come from Wine's
# winecrt0 instead of the MSVC runtime's.
set(_velmorak_flags "/imsvc ${VELMORAK_WINE_INCLUDE}/msvcrt /imsvc ${VELMORAK_WINE_INCLUDE}/windows -D_MSVCR_VER=0 -DWINE_UNICODE_NATIVE /GS- /Zl")
# Wine 8's winnt.h defines inline functions under the names of Clang's MS-mode _Interlocked*
# builtins; in C++ that is a redefinition, so its inlines take other names.
set(_velmorak_renames "")
foreach(_name And64 Or64 Xor64 Increment64 Decrement64 ExchangeAdd64 ExchangePointer
              CompareExchangePointer CompareExchange128)
    string(APPEND _velmorak_renames " -D_Interlocked${_name}=WineInline_Interlocked${_name}")
endforeach()
set(CMAKE_C_FLAGS_INIT "${_velmorak_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_velmorak_flags}${_velmorak_renames}")
set(CMAKE_RC_FLAGS_INIT "-I ${VELMORAK_WINE_INCLUDE}/windows")

set(_velmorak_link "/libpath:${VELMORAK_WINE_LIBS} /nodefaultlib msvcrt.lib winecrt0.lib /manifest:no")
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "X86")
    string(APPEND _velmorak_link " /safeseh:no")
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_velmorak_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_velmorak_link} /entry:DllMainCRTStartup")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_velmorak_link} /entry:DllMainCRTStartup")

set(VELMORAK_DLL_ONLY ON CACHE BOOL "Build the DLL and the package only: no C++ standard library for this ABI here")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
