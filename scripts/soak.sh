#!/usr/bin/env bash
# The long run of the random-use test: several workers under Wine in Xvfb, each running its own
# stretch of seeds through test_random.exe (the 32-bit DLL; VELMORAK_SOAK_ARCH=x86_64 for the
# 64-bit one). VELMORAK_SOAK_HOST chooses the host: plain (the default), cp932 (a Japanese
# locale), utf8 (the copy built with the UTF-8 manifest), dpi144 or threads (with a screen reader
# on another thread, whose failures may not replay). A failing seed is printed with
# the operations that reproduce it; replay one in the same host with
#   VELMORAK_RANDOM_SEED=<seed> bash scripts/test-one.sh test_random   (or test_random_932,
#   test_random_utf8, test_random_dpi144, test_random_threads)
#   bash scripts/soak.sh [sequences per worker, default 20000] [first seed, default from the clock] [workers, default nproc]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
arch=${VELMORAK_SOAK_ARCH:-i686}
build=${VELMORAK_BUILD:-$root/build}/$arch
sequences=${1:-20000}
first=${2:-$(date +%s)}
workers=${3:-$(nproc)}

bash "$here/deps.sh" tests
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-mingw.cmake" >/dev/null
program=test_random
run=("$here/wine-run.sh")
case ${VELMORAK_SOAK_HOST:-plain} in
    plain) ;;
    cp932) export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 VELMORAK_RANDOM_ACP=932 ;;
    utf8) program=test_random_utf8; export VELMORAK_RANDOM_ACP=65001 ;;
    dpi144) run=("$here/wine-dpi.sh" 144) ;;
    threads) export VELMORAK_RANDOM_THREAD_READER=1 ;;
    *) echo "soak: no host ${VELMORAK_SOAK_HOST} (plain, cp932, utf8, dpi144, threads)" >&2; exit 2 ;;
esac
cmake --build "$build" -j "$(nproc)" --target "$program" >/dev/null
# Each worker gets a prefix, and so a Wine server, of its own: windows of one worker's process
# never meet another's, and one worker's hang cannot stall the rest.
base_prefix=$(xvfb-run -a bash -c '. "$1/wineprefix.sh" && echo "$WINEPREFIX"' prefix "$here")
. "$here/wineprefix.sh"
# A hang that the test's own watchdog cannot report ends with the worker's time.
limit=$((120 + sequences / 2))

logs=$build/soak-${VELMORAK_SOAK_HOST:-plain}
mkdir -p "$logs"
echo "soak: $workers workers x $sequences sequences from seed $first ($arch, ${VELMORAK_SOAK_HOST:-plain} host)"
pids=()
for ((w = 0; w < workers; ++w)); do
    base=$((first + w * sequences))
    prefix=$base_prefix-soak-${VELMORAK_SOAK_HOST:-plain}$w
    velmorak_wine_copy "$base_prefix" "$prefix"
    (cd "$build/bin" && VELMORAK_WINEPREFIX=$prefix VELMORAK_RANDOM_BASE=$base VELMORAK_RANDOM_SEQUENCES=$sequences \
        timeout -k 10 "$limit" xvfb-run -a -s "-screen 0 1024x768x24" "${run[@]}" "$program.exe") \
        >"$logs/worker-$w.log" 2>&1 &
    pids+=($!)
done

failed=0
for w in "${!pids[@]}"; do
    wait "${pids[$w]}" || failed=1
    summary=$(grep -h '^random use:' "$logs/worker-$w.log" ||
              echo "no summary: a crash, or a hang past ${limit}s, in seeds $((first + w * sequences)) to $((first + (w + 1) * sequences - 1)); see $logs/worker-$w.log")
    echo "soak: worker $w: $summary"
done
grep -h -A3 'broke a promise\|^random use: crash\|^random use: hang' "$logs"/worker-*.log || true
# A worker's prefix goes with its run.
for ((w = 0; w < workers; ++w)); do
    prefix=$base_prefix-soak-${VELMORAK_SOAK_HOST:-plain}$w
    for p in "$prefix" "$prefix-dpi144"; do
        [ -e "$p" ] || [ -e "$p.lock" ] || continue
        WINEPREFIX=$p wineserver -k 2>/dev/null || true
        rm -rf "$p" "$p.lock"
    done
done
if [ $failed -ne 0 ]; then
    echo "soak: failures above; the full reports are in $logs" >&2
    exit 1
fi
echo "soak: every sequence kept the promises"
