#!/usr/bin/env bash
# The tray program on a small desktop: the panel opens with --toggle-panel, shows the demo air
# conditioner and television, changes the set point through "Increase temperature" and closes on Escape.
# Usage: panel_e2e.sh PATH/TO/domila
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

exec "$here/desktop-session.sh" bash -c '
  set -euo pipefail
  domila=$1 here=$2
  "$domila" > "$SESSION_DIR/domila.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  status=0
  /usr/bin/python3 "$here/panel_e2e.py" "$domila" "$pid" || status=$?
  [ $status -eq 0 ] || cat "$SESSION_DIR/domila.log"
  exit $status
' _ "$1" "$here"
