#!/usr/bin/env bash
# Reports, for the demo connection on a small desktop (Xvfb + trayer): time from start to the tray icon,
# time from `domila --toggle-panel` to the panel on screen, resident memory after a minute, and the CPU
# time used over one idle minute of polling. It reports; it does not judge.
# Usage: tray-bench.sh PATH/TO/domila [IDLE-SECONDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
domila=$(realpath "$1")
idle=${2:-60}

exec "$top/tests/e2e/desktop-session.sh" bash -c '
  set -euo pipefail
  domila=$1 idle=$2
  now() { date +%s%N; }
  ms_since() { echo $(( ($(now) - $1) / 1000000 )); }
  wait_until() { for _ in $(seq 3000); do "$@" >/dev/null 2>&1 && return 0; sleep 0.01; done; return 1; }

  start=$(now)
  "$domila" > "$SESSION_DIR/domila.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  wait_until xdotool search --onlyvisible --class domila
  echo "start to tray icon:        $(ms_since "$start") ms"

  toggle=$(now)
  "$domila" --toggle-panel
  wait_until xdotool search --onlyvisible --name "^Domila$"
  echo "toggle to panel shown:     $(ms_since "$toggle") ms"
  "$domila" --toggle-panel

  ticks=$(getconf CLK_TCK)
  cpu() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
  before=$(cpu)
  sleep "$idle"
  after=$(cpu)
  echo "resident memory after ${idle} s: $(awk "/VmRSS/ { print \$2, \$3 }" "/proc/$pid/status")"
  echo "CPU over ${idle} idle s:     $(( (after - before) * 1000 / ticks )) ms"
' _ "$domila" "$idle"
