#!/usr/bin/env bash
# The tray program on a small desktop: the panel opens with --toggle-panel, shows the demo air
# conditioner and television, changes the set point through "Increase temperature" and closes on Escape.
# Usage: panel_e2e.sh PATH/TO/domila
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

exec "$here/desktop-session.sh" "$here/checked-run.sh" domila.log "$1" -- /usr/bin/python3 "$here/panel_e2e.py" "$1"
