# Native build of the value logic alone, under AddressSanitizer and UndefinedBehaviorSanitizer.
set(SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_compile_options(valuelogic PRIVATE ${SANITIZE} -g)

include(${CMAKE_CURRENT_LIST_DIR}/googletest.cmake)
if(NOT VELMORAK_HAVE_GTEST)
    message(FATAL_ERROR "The native tests need GoogleTest (apt-get install googletest)")
endif()
add_executable(native_valuelogic tests/native/test_valuelogic.cpp)
target_link_libraries(native_valuelogic PRIVATE valuelogic gtest_main)
target_include_directories(native_valuelogic PRIVATE tests/cases)
target_compile_options(native_valuelogic PRIVATE ${SANITIZE} -g)
target_link_options(native_valuelogic PRIVATE ${SANITIZE})
velmorak_warnings(native_valuelogic)
add_test(NAME native_valuelogic COMMAND native_valuelogic)

# The whole-character rules of multi-byte code pages.
add_executable(native_mbcs tests/native/test_mbcs.cpp)
target_link_libraries(native_mbcs PRIVATE valuelogic gtest_main)
target_compile_options(native_mbcs PRIVATE ${SANITIZE} -g)
target_link_options(native_mbcs PRIVATE ${SANITIZE})
velmorak_warnings(native_mbcs)
add_test(NAME native_mbcs COMMAND native_mbcs)
