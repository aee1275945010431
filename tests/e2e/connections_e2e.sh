#!/usr/bin/env bash
# The tray program on a small desktop with no connections: `domila --connections` opens the connections
# window, the demo is added through its sheet, and the demo's devices then show in the panel.
# Usage: connections_e2e.sh PATH/TO/domila PATH/TO/domilactl
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

exec "$here/desktop-session.sh" bash -c '
  set -euo pipefail
  domila=$1 domilactl=$2 here=$3
  # An emptied list, so that the first start seeds no demo connection.
  "$domilactl" connections remove "$("$domilactl" connections add --kind simulated --name Gone)"
  "$domila" > "$SESSION_DIR/domila.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  status=0
  /usr/bin/python3 "$here/connections_e2e.py" "$domila" "$domilactl" || status=$?
  [ $status -eq 0 ] || cat "$SESSION_DIR/domila.log"
  exit $status
' _ "$1" "$2" "$here"
