#!/usr/bin/env bash
# The programs on a Wayland desktop (sway with XWayland and Waybar's tray): a click on the tray item drops
# the panel near the top right corner below the bar, floating; `domila --toggle-panel` and Escape close it;
# a widget shows where it was left, not where the compositor would centre it, and keeps a place the
# compositor moved it to across a restart of the widget host.
# Usage: sway_e2e.sh PATH/TO/domila PATH/TO/domila-widgets PATH/TO/domilactl
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

exec "$here/sway-session.sh" bash -c '
  set -euo pipefail
  status=0
  /usr/bin/python3 "$1/sway_e2e.py" "$2" "$3" "$4" || status=$?
  if [ $status -ne 0 ]; then
    for log in "$SESSION_DIR"/*.log; do echo "--- $log"; cat "$log"; done
  fi
  exit $status
' _ "$here" "$@"
