#!/usr/bin/env bash
# Fuzzes the value logic with libFuzzer: builds the fuzzers with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, replays the committed seed corpus, then runs every fuzzer at once
# for the given number of seconds (default 600) on a work copy of its seeds.
#   bash scripts/fuzz.sh [seconds]
# A finding stops that fuzzer and leaves the input in <build>/fuzz/findings/; the command then
# fails. Prints the executions of each fuzzer and their sum.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VELMORAK_BUILD:-$root/build}/fuzz
seconds=${1:-600}
seeds=$root/tests/fuzz/corpus

bash "$here/deps.sh" tests
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
ctest --test-dir "$build" -R '_corpus$' --output-on-failure >/dev/null ||
    { echo "fuzz: a seed of the corpus fails; see ctest --test-dir $build -R _corpus" >&2; exit 1; }

mkdir -p "$build/findings"
pids=()
names=()
for fuzzer in "$build"/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    work=$build/work/$name
    mkdir -p "$work"
    cp -n "$seeds/$name"/* "$work"/ 2>/dev/null || true
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
        "$work" >"$build/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done

failed=0
total=0
for i in "${!pids[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then status=clean; else status=FINDING; failed=1; fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log" | tail -1)
    runs=${runs:-0}
    total=$((total + runs))
    printf 'fuzz: %-16s %12s executions  %s\n' "$name" "$runs" "$status"
    [ "$status" = clean ] || grep -A3 'check failed\|ERROR:' "$build/$name.log" | head -8 >&2
done
printf 'fuzz: %-16s %12s executions in %ss each\n' "all" "$total" "$seconds"
exit $failed
