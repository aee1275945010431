#!/usr/bin/env bash
# On a desktop without a tray the program says so and shows the panel as an ordinary window, which
# `domila --toggle-panel` closes and opens again.
# Usage: notray_e2e.sh PATH/TO/domila
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
domila=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

exec "$here/desktop-session.sh" --no-tray bash -c '
  set -euo pipefail
  domila=$1 work=$2
  export DOMILA_HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  "$domila" > "$work/domila.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  fail() { echo "$1"; cat "$work/domila.log"; exit 1; }
  panel_shown() { xdotool search --onlyvisible --name "^Domila\$" >/dev/null 2>&1; }
  wait_for() { for _ in $(seq 150); do "$@" && return 0; sleep 0.2; done; return 1; }
  not() { ! "$@"; }

  wait_for panel_shown || fail "the panel did not open as a window"
  grep -q "found no system tray" "$work/domila.log" || fail "the program did not say that there is no tray"
  "$domila" --toggle-panel
  wait_for not panel_shown || fail "--toggle-panel did not close the panel"
  "$domila" --toggle-panel
  wait_for panel_shown || fail "--toggle-panel did not open the panel again"
  [ "$(grep -c "found no system tray" "$work/domila.log")" -eq 1 ] || fail "the program said it more than once"
  echo "no tray end-to-end: ok"
' _ "$domila" "$work"
