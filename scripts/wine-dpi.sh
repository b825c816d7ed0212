#!/usr/bin/env bash
# Runs a Windows program under Wine at another DPI: in a prefix of its own beside the one in use
# (scripts/wineprefix.sh), a copy of it whose HKCU\Control Panel\Desktop\LogPixels is the DPI.
# Wine reads it when the prefix's server starts, so a new setting waits for the server to end.
# Usage: wine-dpi.sh DPI PROGRAM [ARGUMENTS...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dpi=$1
shift
. "$here/wineprefix.sh"
base=$WINEPREFIX
export VELMORAK_WINEPREFIX=$base-dpi$dpi
export WINEPREFIX=$VELMORAK_WINEPREFIX
if [ ! -f "$WINEPREFIX/.velmorak-dpi-$dpi-$velmorak_prefix_version" ]; then
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.velmorak-dpi-$dpi-$velmorak_prefix_version" ]; then
            echo "wine-dpi: making $WINEPREFIX, a copy of $base at $dpi DPI" >&2
            velmorak_wine_copy "$base" "$WINEPREFIX"
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 9>&-
            wineserver -w
            touch "$WINEPREFIX/.velmorak-dpi-$dpi-$velmorak_prefix_version"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
velmorak_wine_up
exec wine "$@"
