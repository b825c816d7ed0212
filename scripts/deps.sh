#!/usr/bin/env bash
# Installs what the build and the tests need on Debian, as root; quick when all is there.
set -euo pipefail

packages=(cmake make g++ xvfb xauth googletest
          gcc-mingw-w64-i686 g++-mingw-w64-i686 gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64
          wine wine32:i386 wine64
          clang libclang-rt-dev clang-tidy cppcheck locales
          lld llvm ninja-build libwine-dev libwine-dev:i386 wine64-tools)
# The multi-byte tests start a host under a Japanese locale, for Wine's code page 932.
has_locale() { locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; }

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
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386 || { echo "deps: cannot add the i386 architecture" >&2; exit 1; }
fi
[ ${#missing[@]} -eq 0 ] || apt-get update -q >/dev/null || { echo "deps: apt-get update failed" >&2; exit 1; }
[ ${#missing[@]} -eq 0 ] || apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null ||
    { echo "deps: apt-get install ${missing[*]} failed" >&2; exit 1; }
if ! has_locale; then
    sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
    grep -qx 'ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null || { echo "deps: locale-gen ja_JP.UTF-8 failed" >&2; exit 1; }
fi
