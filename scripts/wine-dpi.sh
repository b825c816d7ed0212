#!/usr/bin/env bash
# Runs a Windows program under Wine at another DPI: in a prefix of its own beside the project's
# (scripts/wineprefix.sh), whose HKCU\Control Panel\Desktop\LogPixels is set to the DPI. Wine
# reads it when the prefix's server starts, so a new setting waits for the server to end.
# Usage: wine-dpi.sh DPI PROGRAM [ARGUMENTS...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dpi=$1
shift
base=${VELMORAK_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/velmorak/wineprefix}
export VELMORAK_WINEPREFIX=$base-dpi$dpi
. "$here/wineprefix.sh"
if [ ! -f "$WINEPREFIX/.velmorak-dpi-$dpi" ]; then
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.velmorak-dpi-$dpi" ]; then
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
            wineserver -w
            touch "$WINEPREFIX/.velmorak-dpi-$dpi"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
