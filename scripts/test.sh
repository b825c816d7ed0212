#!/usr/bin/env bash
# The test command: installs what is missing, builds the value logic natively under sanitizers,
# runs the static analysis and a short fuzz run of the value logic, then builds the DLL with
# every preset of CMakePresets.json (mingw-w64 GCC, Clang for mingw-w64 and the MSVC ABI, each
# 32-bit and 64-bit) and runs the tests against each DLL (the Windows ones under Wine inside Xvfb)
# through CTest.
#
# Every tree is built before any is tested, in <build>/<preset>/ side by side, so a tree's tests
# can use programs of its siblings (<build>/<preset>/bin). The MSVC ABI here has no C++ standard
# library: its trees build the DLL, the package and a C host, and the GCC tree of the same width
# runs its test programs against the MSVC-ABI DLL as well (cmake/swapped-dll.cmake). The Clang
# trees build everything and run the module, value, paint, arrow and install tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VELMORAK_BUILD:-$root/build}
jobs=$(nproc)

step() {
    local name=$1; shift
    local start=$SECONDS
    echo "== $name"
    "$@" || { echo "test: step failed: $name" >&2; exit 1; }
    echo "== $name: $((SECONDS - start)) s"
}

step "install what is missing" bash "$here/deps.sh"

step "configure native" cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ >/dev/null
step "build native" cmake --build "$build/native" -j "$jobs"
step "test native" ctest --test-dir "$build/native" --output-on-failure
step "static analysis" bash "$here/analysis.sh"
step "short fuzz run" bash "$here/fuzz.sh" "${VELMORAK_FUZZ_SECONDS:-10}"

presets=(msvc-x86 msvc-x64 mingw-gcc-x86 mingw-gcc-x64 mingw-clang-x86 mingw-clang-x64)
arch_of() { case $1 in *-x86) echo i686 ;; *-x64) echo x86_64 ;; esac; }
width_of() { echo "${1##*-}"; }

for preset in "${presets[@]}"; do
    extra=()
    case $preset in
        mingw-gcc-*) extra=(-DVELMORAK_SWAPPED_DLLS="msvc=$build/msvc-$(width_of "$preset")/bin/VELMORAK.DLL") ;;
    esac
    step "configure $preset" cmake --preset "$preset" -S "$root" -B "$build/$preset" "${extra[@]}" >/dev/null
done
for preset in "${presets[@]}"; do
    step "build $preset" cmake --build "$build/$preset" -j "$jobs"
    step "check the imports and exports of the $preset DLL" \
        bash "$here/check-dll.sh" "$build/$preset/bin/VELMORAK.DLL" "$(arch_of "$preset")"
done

step "prepare the Wine prefix" xvfb-run -a bash -c ". '$here/wineprefix.sh'"
# One program at a time: the programs take the foreground and send real input, and one desktop
# has one foreground window.
wine_ctest() { # tree, ctest arguments...
    local tree=$1; shift
    xvfb-run -a -s "-screen 0 1024x768x24" \
        ctest --test-dir "$tree" --output-on-failure --no-tests=error -j 1 "$@"
}
clang_programs='^(test_module|test_value_.*|test_paint.*|test_arrows_.*|test_install)$'
for preset in "${presets[@]}"; do
    tree=$build/$preset
    case $preset in
        mingw-gcc-*)
            step "test $preset under Wine" wine_ctest "$tree" -LE swapped ;;
        msvc-*)
            gcc_tree=$build/mingw-gcc-$(width_of "$preset")
            step "test $preset: its C host under Wine" wine_ctest "$tree"
            step "test $preset: the $(basename "$gcc_tree") programs against its DLL under Wine" \
                wine_ctest "$gcc_tree" -L msvc ;;
        mingw-clang-*)
            step "test $preset under Wine (module, value, paint, arrows, install)" \
                wine_ctest "$tree" -R "$clang_programs" ;;
    esac
done
