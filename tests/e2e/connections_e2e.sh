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
  exec "$here/checked-run.sh" domila.log "$domila" -- /usr/bin/python3 "$here/connections_e2e.py" "$domila" "$domilactl"
' _ "$1" "$2" "$here"
