# Fuzzers of the value logic with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
# Built only by clang (scripts/fuzz.sh configures such a build); with other compilers this file
# adds nothing. Each fuzzer also runs once over its committed seed corpus as a CTest test.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
endif()

set(FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
# Coverage for the code under test; the sanitizers come from the native build.
target_compile_options(valuelogic PRIVATE -fsanitize=fuzzer-no-link)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
foreach(source ${FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE valuelogic)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/cases)
    target_compile_options(${name} PRIVATE ${FUZZ_FLAGS})
    target_link_options(${name} PRIVATE ${FUZZ_FLAGS})
    velmorak_warnings(${name})
    set(corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    if(IS_DIRECTORY ${corpus})
        add_test(NAME ${name}_corpus COMMAND ${name} -runs=0 ${corpus})
    endif()
endforeach()
