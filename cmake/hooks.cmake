# The import-table patches and the hooks put there. They need no GoogleTest: the tests, the
# probe program and the benchmark all link them.
file(GLOB HOOKS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/harness/hooks/*.cpp)
add_library(spinhooks STATIC ${HOOKS_SOURCES})
target_include_directories(spinhooks PUBLIC tests/harness/hooks)
target_link_libraries(spinhooks PUBLIC user32 gdi32 kernel32)
velmorak_warnings(spinhooks)
