#!/usr/bin/env bash
# On a desktop without a tray the program says so and shows the panel as an ordinary window, which
# `domila --toggle-panel` closes and opens again.
# Usage: notray_e2e.sh PATH/TO/domila
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

exec "$here/desktop-session.sh" --no-tray "$here/checked-run.sh" domila.log "$1" -- bash -c '
  set -euo pipefail
  domila=$1 log="$SESSION_DIR/domila.log"
  fail() { echo "$1"; exit 1; }
  panel_shown() { xdotool search --onlyvisible --name "^Domila\$" >/dev/null 2>&1; }
  wait_for() { for _ in $(seq 150); do "$@" && return 0; sleep 0.2; done; return 1; }
  not() { ! "$@"; }

  wait_for panel_shown || fail "the panel did not open as a window"
  grep -q "found no system tray" "$log" || fail "the program did not say that there is no tray"
  "$domila" --toggle-panel
  wait_for not panel_shown || fail "--toggle-panel did not close the panel"
  "$domila" --toggle-panel
  wait_for panel_shown || fail "--toggle-panel did not open the panel again"
  [ "$(grep -c "found no system tray" "$log")" -eq 1 ] || fail "the program said it more than once"
  echo "no tray end-to-end: ok"
' _ "$1"
