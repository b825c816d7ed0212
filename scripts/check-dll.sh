#!/usr/bin/env bash
# A host copies one file: the DLL may import from the system's own DLLs only, exports nothing,
# and carries no compiler helper for 64-bit division (on 32-bit Windows only NTDLL offers one).
#   bash scripts/check-dll.sh <dll> <i686|x86_64> [runtime]
# runtime is the C runtime DLL that the toolchain's DLL imports: msvcrt (mingw-w64, and the MSVC
# ABI on Wine's SDK, the default) or none (MSVC's static runtime).
set -euo pipefail
dll=$1
arch=$2
runtime=$(echo "${3:-msvcrt}" | tr 'a-z' 'A-Z')
objdump="${arch}-w64-mingw32-objdump"
imports=$("$objdump" -p "$dll" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
for name in $imports; do
    case "$name" in
        KERNEL32.DLL|USER32.DLL|GDI32.DLL) ;;
        "$runtime.DLL") ;;
        *) echo "check-dll: $dll imports $name" >&2; exit 1 ;;
    esac
done
if "$objdump" -p "$dll" | grep -q '^\s*\[\s*[0-9]\+\]'; then
    echo "check-dll: $dll exports functions" >&2
    exit 1
fi
helpers='_+(u?divdi3|u?moddi3|udivmoddi4|a?ll(div|rem|mul|shl|shr)|aull(div|rem|shr|dvrm)|alldvrm)$'
found=$({ "$objdump" -p "$dll"; "$objdump" -t "$dll" 2>/dev/null || true; } | grep -oE "\S*$helpers" | sort -u || true)
if [ -n "$found" ]; then
    echo "check-dll: $dll needs compiler helpers: $(echo $found | tr ' ' ',')" >&2
    exit 1
fi
echo "check-dll: $(basename "$dll") imports only $(echo $imports | tr ' ' ','), exports nothing"
