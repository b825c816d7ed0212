# The benchmark: VELMORAK.DLL against the floor of plain Edit calls, run under Wine from bin/
# beside the DLL, its platform calls counted by the hooks library. scripts/bench.sh runs it in
# full; CTest runs it short, with the calls counted, to keep it working, without any limit on its
# figures.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_executable(velmorak_bench ${BENCH_SOURCES})
target_include_directories(velmorak_bench PRIVATE include bench)
target_link_libraries(velmorak_bench PRIVATE valuelogic spinhooks user32 gdi32 kernel32)
velmorak_static_runtime(velmorak_bench)
set_target_properties(velmorak_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
velmorak_warnings(velmorak_bench)
add_dependencies(velmorak_bench velmorak)

add_test(NAME bench_short COMMAND velmorak_bench --short --calls WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# It holds the mouse capture and the focus for a moment, as real input would.
set_tests_properties(bench_short PROPERTIES TIMEOUT 300 RESOURCE_LOCK desktop)
