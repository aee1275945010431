#!/usr/bin/env bash
# The widget host on a small desktop: a medium TV widget on the demo connection redraws with the new power
# state after `domilactl toggle-power` runs in another process (the reload stamp path).
# Usage: widgets_e2e.sh PATH/TO/domila-widgets PATH/TO/domilactl
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

exec "$here/desktop-session.sh" bash -c '
  set -euo pipefail
  widgets=$1 domilactl=$2 here=$3
  mkdir -p "$DOMILA_HOME"
  "$domilactl" connections add --kind simulated > /dev/null
  tv=$("$domilactl" --json entities televisions | /usr/bin/python3 -c "import json, sys; print(json.load(sys.stdin)[0][\"id\"])")
  printf "{\"widgets\":[{\"kind\":\"Television\",\"family\":\"medium\",\"device\":{\"id\":\"%s\",\"name\":\"Living Room TV\"},\"position\":{\"x\":100,\"y\":100}}],\"controls\":[]}\n" "$tv" \
    > "$DOMILA_HOME/widgets.json"
  exec "$here/checked-run.sh" widgets.log "$widgets" --when-configured -- /usr/bin/python3 "$here/widgets_e2e.py" "$domilactl" "$tv"
' _ "$1" "$2" "$here"
