# Clang for the mingw-w64 target, with the mingw-w64 headers and libraries and the C++ standard
# library of the POSIX-thread GCC (GoogleTest needs std::mutex). Included by
# toolchain-<arch>-mingw-clang.cmake after it sets VELMORAK_TRIPLE.
find_program(VELMORAK_CLANG NAMES clang clang-19 clang-16 clang-15 clang-14 REQUIRED)
find_program(VELMORAK_CLANGXX NAMES clang++ clang++-19 clang++-16 clang++-15 clang++-14 REQUIRED)
set(CMAKE_C_COMPILER ${VELMORAK_CLANG})
set(CMAKE_CXX_COMPILER ${VELMORAK_CLANGXX})
set(CMAKE_C_COMPILER_TARGET ${VELMORAK_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${VELMORAK_TRIPLE})
set(CMAKE_SYSROOT /usr/${VELMORAK_TRIPLE})
set(CMAKE_RC_COMPILER ${VELMORAK_TRIPLE}-windres)

file(GLOB VELMORAK_GCC_DIR LIST_DIRECTORIES true /usr/lib/gcc/${VELMORAK_TRIPLE}/*-posix)
list(GET VELMORAK_GCC_DIR -1 VELMORAK_GCC_DIR)
if(NOT IS_DIRECTORY "${VELMORAK_GCC_DIR}/include/c++")
    message(FATAL_ERROR "mingw-clang: no POSIX-thread GCC for ${VELMORAK_TRIPLE} (apt-get install g++-mingw-w64)")
endif()
set(_velmorak_cxx "${VELMORAK_GCC_DIR}/include/c++")
set(CMAKE_CXX_FLAGS_INIT "-isystem ${_velmorak_cxx} -isystem ${_velmorak_cxx}/${VELMORAK_TRIPLE} -isystem ${_velmorak_cxx}/backward")
# The POSIX-thread libstdc++ needs winpthreads, which Clang's driver adds only with -pthread.
set(_velmorak_link "-fuse-ld=lld -B${VELMORAK_GCC_DIR} -L${VELMORAK_GCC_DIR} -pthread")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_velmorak_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_velmorak_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_velmorak_link}")

set(CMAKE_FIND_ROOT_PATH /usr/${VELMORAK_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
