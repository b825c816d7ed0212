#!/usr/bin/env bash
# Runs one test of a build tree, or some of its cases, with all that the full run gives it: the
# tree (and the sibling of the other width, whose screen reader the accessibility tests start)
# built, an Xvfb display, a copy of the checkout's Wine prefix with a Wine server of its own, and
# the DPI, code page or other DLL that the test is registered with, all through CTest and
# scripts/run-tests.sh as in the full run.
#
#   bash scripts/test-one.sh [--tree PRESET] TEST [--gtest_OPTION[=VALUE]...]
#   bash scripts/test-one.sh test_keys --gtest_filter='Keys.*'
#   bash scripts/test-one.sh --tree mingw-gcc-x64 test_dpi_144
#   bash scripts/test-one.sh test_typing@msvc        # the program against the MSVC-ABI DLL
#
# TEST is a CTest name (`ctest --test-dir build/PRESET -N` lists them); PRESET is a preset of
# CMakePresets.json, mingw-gcc-x86 by default. GoogleTest options reach the program as the
# environment variables that stand for them (--gtest_filter=X as GTEST_FILTER=X), so the command
# line stays the one CTest has; other variables, such as VELMORAK_RANDOM_SEED, pass through. The
# program's output is printed and kept in <build>/wine/logs/PRESET/TEST.log.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VELMORAK_BUILD:-$root/build}
export VELMORAK_BUILD=$build
preset=mingw-gcc-x86
if [ "${1:-}" = --tree ]; then
    preset=$2
    shift 2
fi
[ $# -ge 1 ] || { sed -n '8,12s/^# *//p' "$0" >&2; exit 2; }
name=$1
shift
for option in "$@"; do
    case $option in
        --gtest_*=*) variable=${option%%=*}; export "GTEST_$(echo "${variable#--gtest_}" | tr a-z A-Z)=${option#*=}" ;;
        --gtest_*) export "GTEST_$(echo "${option#--gtest_}" | tr a-z A-Z)=1" ;;
        *) echo "test-one: $option is not a GoogleTest option (--gtest_...)" >&2; exit 2 ;;
    esac
done

width=${preset##*-}
case $width in x86) other_width=x64 ;; x64) other_width=x86 ;; *) echo "test-one: no preset $preset" >&2; exit 2 ;; esac
# A tree configured as the full run has it; a GCC tree also runs its programs against the
# MSVC-ABI DLL of its width.
configured() { # preset
    local extra=()
    case $1 in
        mingw-gcc-*) extra=(-DVELMORAK_SWAPPED_DLLS="msvc=$build/msvc-${1##*-}/bin/VELMORAK.DLL") ;;
    esac
    if [ -f "$build/$1/CMakeCache.txt" ]; then
        [ ${#extra[@]} -eq 0 ] || grep -qF "VELMORAK_SWAPPED_DLLS:STRING=${extra[0]#*=}" "$build/$1/CMakeCache.txt" && return
    fi
    echo "test-one: configuring $build/$1"
    cmake --preset "$1" -S "$root" -B "$build/$1" "${extra[@]}" >"$build/configure-$1.log" 2>&1 ||
        { cat "$build/configure-$1.log" >&2; exit 1; }
}
built() { # preset, targets...
    local tree=$build/$1; shift
    echo "test-one: building $(basename "$tree") ($*)"
    cmake --build "$tree" -j "$(nproc)" --target "$@" >"$tree/test-one-build.log" 2>&1 ||
        { tail -40 "$tree/test-one-build.log" >&2; exit 1; }
}

mkdir -p "$build"
configured "$preset"
job="$build/$preset:-R ^$name\$"
case $name in
    *@*)
        # A swapped run needs the other DLL and its folder, which the setup test makes.
        configured "msvc-$width"
        built "msvc-$width" velmorak
        job="$build/$preset:-R ^(swap@${name#*@}|$name)\$" ;;
esac
case $preset in
    mingw-*)
        configured "${preset%-*}-$other_width"
        built "${preset%-*}-$other_width" spinreader ;;
esac
built "$preset" all
bash "$here/run-tests.sh" --workers 1 --show-output "$job"
