#!/usr/bin/env bash
# A host copies one file: the DLL may import from the system's own DLLs only, and exports nothing.
set -euo pipefail
dll=$1
arch=$2
objdump="${arch}-w64-mingw32-objdump"
imports=$("$objdump" -p "$dll" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
for name in $imports; do
    case "$name" in
        KERNEL32.DLL|USER32.DLL|GDI32.DLL|MSVCRT.DLL) ;;
        *) echo "check-dll: $dll imports $name" >&2; exit 1 ;;
    esac
done
if "$objdump" -p "$dll" | grep -q '^\s*\[\s*[0-9]\+\]'; then
    echo "check-dll: $dll exports functions" >&2
    exit 1
fi
echo "check-dll: $(basename "$dll") imports only $(echo $imports | tr ' ' ','), exports nothing"
