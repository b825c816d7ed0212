#!/usr/bin/env bash
# Runs CTest tests of one or more build trees, under Wine, spread over parallel workers. Each
# worker has an Xvfb display, a copy of the checkout's Wine prefix (scripts/wineprefix.sh) and a
# Wine server of its own: no two workers share a desktop, a foreground window or the session's
# colours, and a worker runs its tests one at a time, on one processor. A worker's Wine server
# and services start once, detached from the tests' output, and stop at the end; its display and
# prefix copy go too.
#
#   bash scripts/run-tests.sh [--workers N] [--show-output] [--results FILE] JOB...
#
# A JOB is a build tree and the CTest arguments that choose its tests, as one word: "TREE" or
# "TREE:ARGUMENTS", e.g. "build/mingw-gcc-x64:-LE swapped". Tests labelled "setup" make what
# other tests run from: they run first, one at a time. The others go to the next free worker,
# the slowest first (CTest's timings of the last run, else the tests' COST). Each test prints a
# line when it ends, the output of each failure follows at the end, and the last line is
# "N passed, M failed". --show-output prints every test's output; --results appends a line per
# test ("passed|failed TREE TEST SECONDS") to FILE instead of that line, for a caller that sums
# up. Workers: VELMORAK_TEST_WORKERS, else one per processor, at least 2. Each test's output
# stays in <build>/wine/logs/<tree>/<test>.log.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VELMORAK_BUILD:-$root/build}
workers=${VELMORAK_TEST_WORKERS:-$(nproc)}
[ "$workers" -ge 2 ] || workers=2
show_output=0
results=

while [ $# -gt 0 ]; do
    case $1 in
        --workers) workers=$2; shift 2 ;;
        --show-output) show_output=1; shift ;;
        --results) results=$2; shift 2 ;;
        --) shift; break ;;
        -*) echo "run-tests: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: run-tests.sh [--workers N] [--show-output] [--results FILE] TREE[:CTEST-ARGUMENTS]..." >&2; exit 2; }

mkdir -p "$build/wine"
state=$(mktemp -d "$build/wine/run.XXXXXX")
logs=$build/wine/logs
start=$SECONDS

# Everything a run starts ends with it, also when it is interrupted.
xvfb_pids=()
prefixes=()
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for prefix in "${prefixes[@]}"; do
        for p in "$prefix" "$prefix"-dpi*; do
            [ -d "$p" ] && WINEPREFIX=$p wineserver -k 2>/dev/null || true
        done
    done
    for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$state"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The tests of each job, as "tree<TAB>test" lines: the setups, then the rest slowest first.
ctest_names() { # tree, ctest arguments...
    local tree=$1; shift
    ctest --test-dir "$tree" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p'
}
# Seconds a test took last time (CTest's own record), else its COST, else 0.
test_costs() { # tree
    local data=$1/Testing/Temporary/CTestCostData.txt
    if [ -f "$data" ]; then
        sed '/^---$/,$d' "$data" | awk '{ print $1, $3 }'
    fi
    sed -n 's/^set_tests_properties(\[=\[\([^]]*\)\]=\] PROPERTIES .* COST "\([0-9.]*\)".*/\1 \2/p' "$1/CTestTestfile.cmake"
}
: >"$state/setups"
: >"$state/queue"
for job in "$@"; do
    tree=${job%%:*}
    args=()
    [ "$tree" = "$job" ] || read -r -a args <<<"${job#*:}"
    tree=$(cd "$tree" && pwd)
    mapfile -t names < <(ctest_names "$tree" "${args[@]}")
    [ ${#names[@]} -gt 0 ] || { echo "run-tests: no tests in $tree for '${args[*]}'" >&2; exit 1; }
    mapfile -t setups < <(ctest_names "$tree" -L '^setup$' | grep -xF -f <(printf '%s\n' "${names[@]}") || true)
    for name in "${setups[@]}"; do printf '%s\t%s\n' "$tree" "$name" >>"$state/setups"; done
    test_costs "$tree" | awk '!seen[$1]++' >"$state/costs"
    for name in "${names[@]}"; do
        printf '%s\n' "${setups[@]}" | grep -qxF "$name" && continue
        cost=$(awk -v n="$name" '$1 == n { print $2; exit }' "$state/costs")
        printf '%s\t%s\t%s\n' "${cost:-0}" "$tree" "$name"
    done >>"$state/queue"
done
sort -t$'\t' -k1,1 -g -r -s "$state/queue" | cut -f2- >"$state/order"
total=$(( $(wc -l <"$state/setups") + $(wc -l <"$state/order") ))
[ "$workers" -le "$(wc -l <"$state/order")" ] || workers=$(wc -l <"$state/order")
[ "$workers" -ge 1 ] || workers=1

# Each worker keeps to one processor of those the run may use: its programs talk to the Wine
# server and the X server in short round trips, which are several times quicker when the other
# side is not woken on another processor.
mapfile -t cpus < <(sed -n 's/^Cpus_allowed_list:\s*//p' /proc/self/status | tr ',' '\n' |
    awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); ++c) print c }')
pinned() { # worker, command...
    local w=$1; shift
    taskset -c "${cpus[$((w % ${#cpus[@]}))]}" "$@"
}

# A display of its own for each worker: Xvfb picks a free number and writes it out.
displays=()
for ((w = 0; w < workers; ++w)); do
    pinned "$w" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$state/display-$w" >"$state/xvfb-$w.log" 2>&1 &
    xvfb_pids+=($!)
done
for ((w = 0; w < workers; ++w)); do
    for ((i = 0; i < 300; ++i)); do
        [ -s "$state/display-$w" ] && break
        sleep 0.1
    done
    [ -s "$state/display-$w" ] || { echo "run-tests: Xvfb did not start: $(cat "$state/xvfb-$w.log")" >&2; exit 1; }
    displays+=(":$(head -1 "$state/display-$w")")
done

echo "run-tests: $total tests, $workers workers (an Xvfb display, a Wine prefix copy and a Wine server each)"
export DISPLAY=${displays[0]}
. "$here/wineprefix.sh"
base_prefix=$WINEPREFIX
unset WINEPREFIX DISPLAY
pids=()
for ((w = 0; w < workers; ++w)); do
    prefixes+=("$state/worker$w")
    (
        velmorak_wine_copy "$base_prefix" "${prefixes[$w]}"
        DISPLAY=${displays[$w]} VELMORAK_WINEPREFIX=${prefixes[$w]} pinned "$w" bash -c '. "$1/wineprefix.sh" && velmorak_wine_up -p' up "$here"
    ) &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
echo "run-tests: workers ready after $((SECONDS - start)) s"

: >"$state/results"
: >"$state/taken"
run_test() { # worker, tree, test
    local w=$1 tree=$2 name=$3
    local log=$logs/$(basename "$tree")/$name.log
    mkdir -p "$(dirname "$log")"
    local t0=$EPOCHREALTIME status=passed
    DISPLAY=${displays[$w]} VELMORAK_WINEPREFIX=${prefixes[$w]} \
        pinned "$w" ctest --test-dir "$tree" -R "^${name}\$" -FS '.*' --no-tests=error -V >"$log" 2>&1 || status=failed
    local seconds
    seconds=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
    # A program that failed may have left the session changed (its colours, a key held down):
    # the worker's next program gets a fresh Wine server.
    if [ $status = failed ]; then
        WINEPREFIX=${prefixes[$w]} wineserver -k 2>/dev/null || true
        DISPLAY=${displays[$w]} VELMORAK_WINEPREFIX=${prefixes[$w]} pinned "$w" bash -c '. "$1/wineprefix.sh" && velmorak_wine_up -p' up "$here"
    fi
    (
        flock 9
        printf '%s\t%s\t%s\t%s\n' "$status" "$tree" "$name" "$seconds" >>"$state/results"
        done_count=$(wc -l <"$state/results")
        printf '[%d/%d] %-6s %-18s %-34s %6s s  worker %d\n' "$done_count" "$total" "$status" "$(basename "$tree")" "$name" "$seconds" "$w"
        if [ $show_output -eq 1 ]; then program_output "$log"; fi
    ) 9>"$state/print.lock"
}
# What the program printed, and CTest's word on how it ended, from a verbose CTest log.
program_output() { # log
    sed -n -e 's/^[0-9]*: //p' -e '/Test *#[0-9]*:/p' -e '/^Unable to find\|^CMake Error\|^No tests were found/p' "$1"
}
# The next test of the queue for a worker, or nothing when it is empty.
take() {
    (
        flock 9
        local n=$(( $(wc -l <"$state/taken") + 1 ))
        sed -n "${n}p" "$state/order"
        echo "$n" >>"$state/taken"
    ) 9>"$state/queue.lock"
}
worker() { # worker
    local item
    while item=$(take) && [ -n "$item" ]; do
        run_test "$1" "${item%%$'\t'*}" "${item#*$'\t'}"
    done
}

while IFS=$'\t' read -r tree name; do
    run_test 0 "$tree" "$name"
done <"$state/setups"
pids=()
for ((w = 0; w < workers; ++w)); do
    worker "$w" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

passed=$(grep -c '^passed' "$state/results" || true)
failed=$(grep -c '^failed' "$state/results" || true)
[ -z "$results" ] || cat "$state/results" >>"$results"
while IFS=$'\t' read -r status tree name seconds; do
    [ "$status" = failed ] || continue
    echo
    echo "run-tests: FAILED $(basename "$tree") $name; its output ($logs/$(basename "$tree")/$name.log):"
    program_output "$logs/$(basename "$tree")/$name.log"
done <"$state/results"
echo "run-tests: $((passed + failed)) of $total tests ran in $((SECONDS - start)) s"
[ -n "$results" ] || echo "run-tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ $((passed + failed)) -eq "$total" ]
