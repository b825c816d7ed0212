#!/usr/bin/env bash
# The test command: installs what is missing (scripts/deps.sh tests), builds the value logic
# natively under sanitizers and the DLL with every preset of CMakePresets.json (mingw-w64 GCC,
# Clang for mingw-w64 and the MSVC ABI, each 32-bit and 64-bit), then runs every tree's tests,
# the Windows ones under Wine in Xvfb, through scripts/run-tests.sh: as many parallel workers as
# processors (at least 2), each with a display, a Wine prefix and a Wine server of its own.
# Beside them, at the lowest priority, run the static analysis and a short fuzz run of the
# value logic.
#
# Each preset's tree is first configured and built with GoogleTest hidden, as a user without it
# gets it (the DLL, the demo, the package and the benchmark, no test program), then again with
# GoogleTest, which adds the test programs. Every tree is built before any is tested, in
# <build>/<preset>/ side by side, so a tree's tests can use programs of its siblings. The MSVC ABI
# here has no C++ standard library: its trees build the DLL, the package and a C host, and the GCC
# tree of the same width runs its test programs against the MSVC-ABI DLL as well
# (cmake/swapped-dll.cmake). The Clang trees build everything and run the module, value, paint,
# arrow and install tests.
#
# Every phase prints its name when it starts and its time when it ends; the command ends with
# the time of each phase, the total, and the line "N passed, M failed" over every test of every
# tree. VELMORAK_BUILD moves the build folder, VELMORAK_TEST_WORKERS sets the number of workers.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VELMORAK_BUILD:-$root/build}
export VELMORAK_BUILD=$build
jobs=$(nproc)
start=$SECONDS
mkdir -p "$build"
logs=$build/logs
mkdir -p "$logs"

phases=()
# A phase of the run: its name, the command, and the time it took, kept for the closing table.
step() { # group, name, command...
    local group=$1 name=$2; shift 2
    local t0=$SECONDS
    echo "== $name"
    "$@" || { echo "test: step failed: $name" >&2; exit 1; }
    echo "== $name: $((SECONDS - t0)) s"
    phases+=("$group $((SECONDS - t0))")
}
# A command whose output only matters when it fails.
quiet() { # log, command...
    local log=$1; shift
    "$@" >"$log" 2>&1 || { tail -40 "$log" >&2; echo "test: see $log" >&2; return 1; }
}

step install "install what is missing" bash "$here/deps.sh" tests

step native "configure native" quiet "$logs/configure-native.log" \
    cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++
step native "build native" cmake --build "$build/native" -j "$jobs"

presets=(msvc-x86 msvc-x64 mingw-gcc-x86 mingw-gcc-x64 mingw-clang-x86 mingw-clang-x64)
arch_of() { case $1 in *-x86) echo i686 ;; *-x64) echo x86_64 ;; esac; }
width_of() { echo "${1##*-}"; }
configure() { # preset, cmake arguments...
    local preset=$1; shift
    local extra=()
    case $preset in
        mingw-gcc-*) extra=(-DVELMORAK_SWAPPED_DLLS="msvc=$build/msvc-$(width_of "$preset")/bin/VELMORAK.DLL") ;;
    esac
    quiet "$logs/configure-$preset.log" cmake --preset "$preset" -S "$root" -B "$build/$preset" "${extra[@]}" "$@"
}
# What a user without GoogleTest builds: the build preset's targets, no test program.
for preset in "${presets[@]}"; do
    step configure "configure $preset without GoogleTest" \
        configure "$preset" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DGTEST_SOURCE_DIR="$build/no-googletest"
    grep -q 'No GoogleTest' "$logs/configure-$preset.log" || [ "${preset%%-*}" = msvc ] ||
        { echo "test: configure $preset without GoogleTest did not say so" >&2; exit 1; }
    step build "build $preset without GoogleTest" cmake --build "$build/$preset" -j "$jobs" --target all velmorak_zip
done
for preset in "${presets[@]}"; do
    step configure "configure $preset" configure "$preset" -UCMAKE_DISABLE_FIND_PACKAGE_GTest -UGTEST_SOURCE_DIR
    step build "build $preset" cmake --build "$build/$preset" -j "$jobs" --target all velmorak_zip
    step build "check the imports and exports of the $preset DLL" \
        bash "$here/check-dll.sh" "$build/$preset/bin/VELMORAK.DLL" "$(arch_of "$preset")"
done

# The jobs: each tree's own tests, the GCC trees' programs against the MSVC-ABI DLLs, and the
# Clang trees' share.
clang_programs='^(test_module|test_value_.*|test_paint.*|test_arrows_.*|test_install)$'
test_jobs=("$build/native")
for preset in "${presets[@]}"; do
    tree=$build/$preset
    case $preset in
        mingw-gcc-*) test_jobs+=("$tree:-LE swapped") ;;
        msvc-*) test_jobs+=("$tree" "$build/mingw-gcc-$(width_of "$preset"):-L msvc") ;;
        mingw-clang-*) test_jobs+=("$tree:-R $clang_programs") ;;
    esac
done
# The static analysis and the fuzzers need the processors that the Wine programs leave idle
# while they wait on timers and on the Wine server: they run beside them, at the lowest priority.
side() { # group, log, command...
    local group=$1 log=$2; shift 2
    local t0=$SECONDS status=0
    nice -n 19 "$@" >"$log" 2>&1 || status=$?
    echo "$group $((SECONDS - t0)) $status" >"$log.done"
}
rm -f "$logs/analysis.log.done" "$logs/fuzz.log.done"
echo "== static analysis and a short fuzz run, beside the tests (output: $logs/analysis.log, $logs/fuzz.log)"
{
    side analysis "$logs/analysis.log" bash "$here/analysis.sh"
    side fuzz "$logs/fuzz.log" bash "$here/fuzz.sh" "${VELMORAK_FUZZ_SECONDS:-10}"
} &
side_pid=$!

results=$build/logs/test-results.txt
: >"$results"
t0=$SECONDS
echo "== run the tests"
# It fails when a test failed or did not run; the summary below says which.
tests_status=0
bash "$here/run-tests.sh" --results "$results" "${test_jobs[@]}" || tests_status=$?
echo "== run the tests: $((SECONDS - t0)) s"
phases+=("tests $((SECONDS - t0))")

t0=$SECONDS
wait "$side_pid"
side_failed=0
beside=""
for group in analysis fuzz; do
    read -r _ seconds status <"$logs/$group.log.done"
    grep -E '^(analysis|fuzz):' "$logs/$group.log" || true
    echo "== $group: ${seconds} s beside the tests, $([ "$status" -eq 0 ] && echo clean || echo FAILED)"
    [ "$status" -eq 0 ] || { side_failed=1; tail -40 "$logs/$group.log" >&2; }
    beside+=" $group ${seconds}s,"
done
phases+=("wait $((SECONDS - t0))")

passed=$(grep -c '^passed' "$results" || true)
failed=$(grep -c '^failed' "$results" || true)
summary=""
for group in install native configure build tests wait; do
    seconds=0
    for phase in "${phases[@]}"; do
        [ "${phase% *}" = "$group" ] && seconds=$((seconds + ${phase#* }))
    done
    summary+=" $group ${seconds}s,"
done
total=$((SECONDS - start))
echo "test: phases:${summary%,} (beside the tests:${beside%,})"
echo "test: $((total / 60)) min $((total % 60)) s in all, $jobs processors"
echo "test: $passed passed, $failed failed"
if [ $tests_status -ne 0 ] && [ "$failed" -eq 0 ]; then
    echo "test: not every test ran (see the run's lines above)" >&2
fi
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ] && [ $side_failed -eq 0 ] && [ $tests_status -eq 0 ]
