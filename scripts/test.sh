#!/usr/bin/env bash
# The test command: installs what is missing, builds the value logic natively under sanitizers,
# runs the static analysis and a short fuzz run of the value logic, builds the 32-bit and 64-bit
# DLLs with their test programs, and runs every test (the Windows ones under Wine inside Xvfb)
# through CTest.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VELMORAK_BUILD:-$root/build}
jobs=$(nproc)

step() {
    local name=$1; shift
    echo "== $name"
    "$@" || { echo "test: step failed: $name" >&2; exit 1; }
}

step "install what is missing" bash "$here/deps.sh"

step "configure native" cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ >/dev/null
step "build native" cmake --build "$build/native" -j "$jobs"
step "test native" ctest --test-dir "$build/native" --output-on-failure
step "static analysis" bash "$here/analysis.sh"
step "short fuzz run" bash "$here/fuzz.sh" "${VELMORAK_FUZZ_SECONDS:-10}"

# Both trees are built before either is tested: the accessibility tests of each run the screen
# reader of the other width.
for arch in i686 x86_64; do
    step "configure $arch" cmake -S "$root" -B "$build/$arch" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-mingw.cmake" >/dev/null
    step "build $arch" cmake --build "$build/$arch" -j "$jobs"
    step "check the imports and exports of the $arch DLL" bash "$here/check-dll.sh" "$build/$arch/bin/VELMORAK.DLL" "$arch"
done

for arch in i686 x86_64; do
    step "prepare the Wine prefix" xvfb-run -a bash -c ". '$here/wineprefix.sh'"
    # One program at a time: the programs take the foreground and send real input, and one
    # desktop has one foreground window.
    step "test $arch under Wine" xvfb-run -a -s "-screen 0 1024x768x24" \
        ctest --test-dir "$build/$arch" --output-on-failure -j 1
done
