#!/usr/bin/env bash
# Installs what the commands need on Debian, as root; quick when all is there.
#   bash scripts/deps.sh         what the main job needs: CMake, the 32-bit mingw-w64 compilers,
#                                Wine and Xvfb
#   bash scripts/deps.sh tests   that and the test toolchain: GoogleTest, the 64-bit compilers,
#                                Clang and LLVM, Ninja, Wine's development files and Winelib,
#                                cppcheck and clang-tidy, and the Japanese locale
set -euo pipefail
start=$SECONDS

packages=(cmake make xvfb xauth gcc-mingw-w64-i686 g++-mingw-w64-i686 wine wine32:i386 wine64)
tests=0
case ${1:-} in
    "") ;;
    tests)
        tests=1
        packages+=(g++ googletest gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 ninja-build
                   clang libclang-rt-dev lld llvm clang-tidy cppcheck locales
                   libwine-dev libwine-dev:i386 wine64-tools) ;;
    *) echo "usage: deps.sh [tests]" >&2; exit 2 ;;
esac
# The multi-byte tests start a host under a Japanese locale, for Wine's code page 932.
has_locale() { [ $tests -eq 0 ] || locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; }

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && has_locale && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "deps: missing packages (${missing[*]}); run as root to install them" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386 || { echo "deps: cannot add the i386 architecture" >&2; exit 1; }
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "deps: installing ${#missing[@]} packages (${missing[*]}); about 2 minutes on a fresh machine"
    apt-get update -q >/dev/null || { echo "deps: apt-get update failed" >&2; exit 1; }
    apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null ||
        { echo "deps: apt-get install ${missing[*]} failed" >&2; exit 1; }
fi
if ! has_locale; then
    echo "deps: generating the ja_JP.UTF-8 locale"
    sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
    grep -qx 'ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null || { echo "deps: locale-gen ja_JP.UTF-8 failed" >&2; exit 1; }
fi
echo "deps: installed in $((SECONDS - start)) s"
