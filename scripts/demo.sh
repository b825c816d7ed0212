#!/usr/bin/env bash
# The main job: installs what is missing, builds VELMORAK.DLL, the demo and the package zip,
# and runs the demo. With a usable display the dialog opens there for a person to use; without
# one (a fresh server, CI) the demo drives itself under Xvfb, leaves a screenshot and its
# notification log in the build folder, and the command exits 0 only if the scripted use gave
# the expected values.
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
echo "demo: building the DLL, the demo and the package"
cmake --build "$out" --target velmorak spindemo velmorak_zip -j "$(nproc)" >/dev/null ||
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

# No display: the scripted use, in a folder of its own that receives the screenshot and log.
folder=$out/demo
mkdir -p "$folder"
rm -f "$folder/demo-screenshot.png" "$folder/demo-log.txt" "$folder/demo-accessibility.txt"
echo "demo: no display; running the scripted use under Xvfb"
status=0
# Wine's last clients report the end of the server that xvfb-run stops; that is no error.
(cd "$folder" && xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/wine-run.sh" "$demo" --script) \
    2> >(grep -v '^X connection to .* broken' >&2) || status=$?
for file in demo-screenshot.png demo-log.txt demo-accessibility.txt; do
    if [ -f "$folder/$file" ]; then
        echo "written: $folder/$file"
    else
        echo "demo: no $file was written" >&2
        status=1
    fi
done
exit $status
