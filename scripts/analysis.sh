#!/usr/bin/env bash
# Static analysis of the DLL's sources: cppcheck for the 32-bit and the 64-bit Windows platform,
# and clang-tidy (.clang-tidy) against the mingw-w64 headers for both Windows triples; the
# fuzzers get clang-tidy natively. Prints every finding and fails on any.
#   bash scripts/analysis.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cd "$root"
jobs=$(nproc)

bash "$here/deps.sh" tests

mapfile -t sources < <(git ls-files 'module/*.cpp' 'spin/*.cpp' 'keyboard/*.cpp' 'arrows/*.cpp' 'access/*.cpp')
mapfile -t fuzzers < <(git ls-files 'tests/fuzz/*.cpp')
[ ${#sources[@]} -gt 0 ] || { echo "analysis: no sources found" >&2; exit 1; }
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

failed=0
for platform in win32A win64; do
    if ! cppcheck --enable=warning,style,performance,portability --std=c++17 --language=c++ \
            --platform=$platform --library=windows --suppressions-list="$here/cppcheck.supp" \
            --inline-suppr --error-exitcode=1 --quiet -Iinclude -Ispin -I. "${sources[@]}" 2>"$log/cppcheck-$platform"; then
        failed=1
    fi
    cat "$log/cppcheck-$platform"
    echo "analysis: cppcheck $platform: $(grep -c ': \(error\|warning\|style\|performance\|portability\):' "$log/cppcheck-$platform" || true) findings"
done

tidy() { # triple (or "native"), files...
    local triple=$1; shift
    local target=()
    [ "$triple" = native ] || target=(--target="$triple")
    printf '%s\n' "$@" | xargs -P "$jobs" -I{} clang-tidy --quiet {} -- "${target[@]}" -std=c++17 -Iinclude -Ispin -I. -Itests/cases \
        >"$log/tidy-$triple" 2>/dev/null
}
for triple in i686-w64-mingw32 x86_64-w64-mingw32; do
    tidy "$triple" "${sources[@]}" || failed=1
done
tidy native "${fuzzers[@]}" || failed=1
for triple in i686-w64-mingw32 x86_64-w64-mingw32 native; do
    cat "$log/tidy-$triple"
    [ ! -s "$log/tidy-$triple" ] || echo
    echo "analysis: clang-tidy $triple: $(grep -c 'warning:\|error:' "$log/tidy-$triple" || true) findings"
done

if [ $failed -ne 0 ]; then
    echo "analysis: findings above" >&2
    exit 1
fi
echo "analysis: clean"
