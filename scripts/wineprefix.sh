# Sourced: selects and, the first time, creates the checkout's own Wine prefix, <build>/wine/prefix
# (the build folder is VELMORAK_BUILD, by default build/ in the checkout; VELMORAK_WINEPREFIX
# names another prefix). Removing the folder resets it; the next run makes it again (about 20 s).
# Unmanaged windows keep Wine from waiting for a window manager that Xvfb does not have, and a
# program that crashes ends after its backtrace, with no crash dialog that nobody would close.
# The marker's number grows when the settings do, so that older prefixes are brought up to date.
export WINEPREFIX="${VELMORAK_WINEPREFIX:-${VELMORAK_BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}/wine/prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
velmorak_prefix_version=2
velmorak_prefix_marker=.velmorak-ready-$velmorak_prefix_version
if [ ! -f "$WINEPREFIX/$velmorak_prefix_marker" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/$velmorak_prefix_marker" ]; then
            echo "wine: creating the Wine prefix $WINEPREFIX (once, about 20 s)" >&2
            wineboot -i >/dev/null 2>&1 9>&-
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 9>&-
            wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 9>&-
            wineserver -w
            touch "$WINEPREFIX/$velmorak_prefix_marker"
        fi
    ) 9>"$WINEPREFIX.lock"
fi

# Starts the prefix's Wine server and its services (services.exe, winedevice, explorer...) when
# none runs, detached from every program's output: started by a program, they would hold its
# output pipe until they end, seconds after it, and CTest waits for that pipe. Arguments go to
# the server: none, and it ends as usual 3 s after its last program; -p, and it stays until
# `wineserver -k`.
velmorak_wine_up() {
    (
        flock 9
        if setsid -w wineserver "$@" </dev/null >/dev/null 2>&1 9>&-; then
            setsid -w wine wineboot </dev/null >/dev/null 2>&1 9>&-
        fi
    ) 9>"$WINEPREFIX.lock"
}

# A copy of a prefix for a program or worker of its own. Windows' system folders, about 1.2 GB of
# DLLs that nothing writes, are shared as hard links; the rest (the registry, the user's folders)
# is copied.
velmorak_wine_copy() { # from, to
    rm -rf "$2"
    mkdir -p "$2"
    tar -C "$1" --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 -cf - . | tar -C "$2" -xf -
    cp -al "$1/drive_c/windows/system32" "$1/drive_c/windows/syswow64" "$2/drive_c/windows/"
}
