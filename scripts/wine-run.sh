#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private prefix (see scripts/wineprefix.sh).
# Needs an X display: the test command runs everything inside xvfb-run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wineprefix.sh"
exec wine "$@"
