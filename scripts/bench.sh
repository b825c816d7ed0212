#!/usr/bin/env bash
# The benchmark command: builds the 32-bit tree if needed and runs VELMORAK.DLL's benchmark
# under Wine inside Xvfb, in the project's Wine prefix (scripts/wineprefix.sh). The X server, the
# Wine server and the benchmark all run pinned to one processor, so that the figures do not
# depend on where the scheduler puts them.
#
#   bash scripts/bench.sh [--short] [--rounds N]
#
# VELMORAK_BENCH_CPU chooses the processor (the last one by default); VELMORAK_BUILD the build
# folder, as for the other commands. The report is also kept in <build>/i686/bench-report.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VELMORAK_BUILD:-$root/build}
tree="$build/i686"
cpu=${VELMORAK_BENCH_CPU:-$(( $(nproc) - 1 ))}

bash "$here/deps.sh"
if [ ! -f "$tree/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-mingw.cmake" >/dev/null ||
        { echo "bench: configure failed" >&2; exit 1; }
fi
cmake --build "$tree" --target velmorak_bench -j "$(nproc)" >/dev/null ||
    { echo "bench: build failed" >&2; exit 1; }

echo "bench: X server, Wine server and benchmark pinned to processor $cpu" >&2
# A Wine server that is already running for the prefix was started elsewhere and would not be
# pinned: the run waits for it to finish, then starts its own.
taskset -c "$cpu" xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    . "$1/wineprefix.sh"
    wineserver -w
    velmorak_wine_up
    cd "$2" && wine velmorak_bench.exe "${@:3}"
' bench "$here" "$tree/bin" "$@" | tee "$tree/bench-report.txt"
