#!/usr/bin/env bash
# Runs a Windows program under Wine in the checkout's prefix (see scripts/wineprefix.sh), with the
# Wine server and its services started first, apart from the program's output. Needs an X
# display: the test commands give each run one of Xvfb.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wineprefix.sh"
velmorak_wine_up
exec wine "$@"
