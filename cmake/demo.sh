#!/usr/bin/env bash
# The main job: installs what is missing and builds VELMORAK.DLL.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VELMORAK_BUILD:-$root/build}
bash "$here/deps.sh"
cmake -S "$root" -B "$build/i686" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-i686-mingw.cmake" >/dev/null || { echo "demo: configure failed" >&2; exit 1; }
cmake --build "$build/i686" --target velmorak -j "$(nproc)" || { echo "demo: build failed" >&2; exit 1; }
echo "VELMORAK.DLL: $build/i686/bin/VELMORAK.DLL"
