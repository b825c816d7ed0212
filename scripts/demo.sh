#!/usr/bin/env bash
# The main job: installs what is missing, builds VELMORAK.DLL, the demo and the package zip,
# and runs the demo. With a usable display the dialog opens there for a person to use; without
# one (a fresh server, CI) the demo drives itself under Xvfb three times, themed, classic and in
# the high-contrast black scheme, leaves a screenshot of each and the notification log in the
# build folder, and the command exits 0 only if every scripted use gave the expected values.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VELMORAK_BUILD:-$root/build}
out=$build/i686
demo=$out/bin/spindemo.exe

# A display is usable when an X client can talk to it; without xdpyinfo, a local display's
# socket has to do.
display_usable() {
    [ -n "${DISPLAY:-}" ] || return 1
    if command -v xdpyinfo >/dev/null 2>&1; then
        timeout 10 xdpyinfo >/dev/null 2>&1
        return
    fi
    case "$DISPLAY" in
        :*) local n=${DISPLAY#:}; [ -S "/tmp/.X11-unix/X${n%%.*}" ] ;;
        *) return 0 ;;
    esac
}

bash "$here/deps.sh"
echo "demo: configuring $out"
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-mingw.cmake" >/dev/null || { echo "demo: configure failed" >&2; exit 1; }
echo "demo: building the DLL, the demos and the package"
cmake --build "$out" --target velmorak spindemo spindemo_classic velmorak_zip -j "$(nproc)" >/dev/null ||
    { echo "demo: build failed" >&2; exit 1; }
bash "$here/check-dll.sh" "$out/bin/VELMORAK.DLL" i686
echo "VELMORAK.DLL: $out/bin/VELMORAK.DLL"
echo "demo:         $demo"
echo "package:      $(ls "$out"/velmorak-*-win32.zip)"

if display_usable; then
    echo "demo: opening the dialog on $DISPLAY; close it to finish"
    bash "$here/wine-run.sh" "$demo"
    exit
fi

# No display: the scripted use, in a folder of its own that receives the screenshots and log.
# The high-contrast run sets the scheme for its Wine session and puts the colours back.
folder=$out/demo
mkdir -p "$folder"
pictures="demo-screenshot.png demo-screenshot-classic.png demo-screenshot-highcontrast.png"
for file in $pictures demo-log.txt demo-accessibility.txt; do rm -f "$folder/$file"; done
echo "demo: no display; running the scripted use under Xvfb: classic, high contrast, themed"
status=0
# The themed run comes last: the log and the reader's report are its own.
for run in "spindemo_classic.exe" "spindemo_classic.exe --high-contrast" "spindemo.exe"; do
    # Wine's last clients report the end of the server that xvfb-run stops; that is no error.
    # shellcheck disable=SC2086 # the run names the program and its switch
    (cd "$folder" && xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/wine-run.sh" "$out/bin/"$run --script) \
        2> >(grep -v '^X connection to .* broken' >&2) || status=$?
done
for file in $pictures demo-log.txt demo-accessibility.txt; do
    if [ -f "$folder/$file" ]; then
        echo "written: $folder/$file"
    else
        echo "demo: no $file was written" >&2
        status=1
    fi
done
exit $status
