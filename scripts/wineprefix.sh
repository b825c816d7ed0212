# Sourced: selects and, the first time, creates the private Wine prefix. Unmanaged windows keep
# Wine from waiting for a window manager that Xvfb does not have.
export WINEPREFIX="${VELMORAK_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/velmorak/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.velmorak-ready" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.velmorak-ready" ]; then
            wineboot -i >/dev/null 2>&1
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
            wineserver -w
            touch "$WINEPREFIX/.velmorak-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
