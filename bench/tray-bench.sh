#!/usr/bin/env bash
# Reports what the tray program and the widget host cost on a small desktop (Xvfb + trayer, the demo
# connection), each figure beside the floor of this stack measured in the same run: a bare Qt tray icon
# (bench/floor/trayonly.cpp), the same after one bare Qt Quick window was shown and closed
# (bench/floor/traywindowclosed.cpp), and two bare Qt Quick windows (bench/floor/twowindows.cpp). Floors
# that were not built (a build without benchmarks) are left out. It reports; it does not judge.
# Usage: tray-bench.sh BUILD-DIR [IDLE-SECONDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
idle=${2:-60}

exec "$top/tests/e2e/desktop-session.sh" bash -c '
  set -euo pipefail
  build=$1 idle=$2
  domila=$build/src/app/domila widgets=$build/src/widgets/domila-widgets domilactl=$build/src/cli/domilactl
  floor_tray=$build/bench/floor-tray floor_windows=$build/bench/floor-windows floor_closed=$build/bench/floor-tray-window
  settle=10 closed=60

  now() { date +%s%N; }
  ms_since() { echo $(( ($(now) - $1) / 1000000 )); }
  wait_until() { for _ in $(seq 3000); do "$@" >/dev/null 2>&1 && return 0; sleep 0.01; done; return 1; }
  shown() { xdotool search --onlyvisible "$@"; }
  hidden() { ! xdotool search --onlyvisible "$@"; }
  at_least() { [ "$(xdotool search --onlyvisible "${@:2}" | wc -l)" -ge "$1" ]; }
  rss_mb() { awk "/VmRSS/ { printf \"%.1f\", \$2 / 1024 }" "/proc/$1/status"; }
  # Resident memory of the mappings whose file matches a pattern: what the graphics driver keeps.
  mapped_mb() {
    awk -v pattern="$2" "/^[0-9a-f]+-[0-9a-f]+ / { hit = (NF >= 6 && \$6 ~ pattern) } /^Rss:/ && hit { sum += \$2 } END { printf \"%.1f\", sum / 1024 }" "/proc/$1/smaps"
  }
  anonymous_mb() { awk "/^Anonymous:/ { sum += \$2 } END { printf \"%.1f\", sum / 1024 }" "/proc/$1/smaps"; }
  driver="/dri/|libLLVM|_mesa[.]so|libglapi|libgbm|libdrm|libvulkan"
  libraries() { awk "\$6 ~ /[.]so/ { print \$6 }" "/proc/$1/maps" | sort -u | wc -l; }
  cpu_ms() { awk -v ticks="$(getconf CLK_TCK)" "{ print int((\$14 + \$15) * 1000 / ticks) }" "/proc/$1/stat"; }
  pids=()
  trap "kill \${pids[*]:-} 2>/dev/null || true" EXIT
  row() {
    if [ -n "$3" ]; then
      printf "%-52s %9s %9s %7s\n" "$1" "$2" "$3" "$(awk -v a="$2" -v b="$3" "BEGIN { printf \"%.1fx\", a / b }")"
    else
      printf "%-52s %9s %9s %7s\n" "$1" "$2" "-" "-"
    fi
  }

  mkdir -p "$DOMILA_HOME"
  "$domilactl" connections add --kind simulated > /dev/null

  # The median of five starts to the icon; the program is left running after the last one.
  median_start() {
    local class=$1 times=()
    shift
    for round in 1 2 3 4 5; do
      local start=$(now)
      "$@" > "$SESSION_DIR/$class.log" 2>&1 &
      pids+=($!)
      wait_until shown --class "$class"
      times+=("$(ms_since "$start")")
      if [ "$round" -lt 5 ]; then kill "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null || true; wait_until hidden --class "$class"; fi
    done
    printf "%s\n" "${times[@]}" | sort -n | sed -n 3p > "$SESSION_DIR/median"
  }

  floor_start="" floor_idle="" floor_libraries=""
  if [ -x "$floor_tray" ]; then
    median_start floor-tray "$floor_tray"
    floor_start=$(cat "$SESSION_DIR/median")
    sleep "$settle"
    floor_idle=$(rss_mb "${pids[-1]}")
    floor_libraries=$(libraries "${pids[-1]}")
    kill "${pids[-1]}"
  fi
  floor_closed_mb="" floor_closed_driver="" floor_closed_anonymous=""
  if [ -x "$floor_closed" ]; then
    "$floor_closed" > /dev/null 2>&1 &
    pids+=($!)
    wait_until shown --name "^floor-panel$"
    wait_until hidden --name "^floor-panel$"
    sleep "$closed"
    floor_closed_mb=$(rss_mb "${pids[-1]}")
    floor_closed_driver=$(mapped_mb "${pids[-1]}" "$driver")
    floor_closed_anonymous=$(anonymous_mb "${pids[-1]}")
    kill "${pids[-1]}"
  fi
  floor_two=""
  if [ -x "$floor_windows" ]; then
    "$floor_windows" > /dev/null 2>&1 &
    pids+=($!)
    wait_until at_least 2 --name "^floor-window$"
    sleep "$settle"
    floor_two=$(rss_mb "${pids[-1]}")
    kill "${pids[-1]}"
  fi

  median_start domila "$domila"
  start_ms=$(cat "$SESSION_DIR/median")
  pid=${pids[-1]}
  sleep "$settle"
  idle_mb=$(rss_mb "$pid")
  idle_libraries=$(libraries "$pid")
  before=$(cpu_ms "$pid")
  sleep "$idle"
  idle_cpu=$(( $(cpu_ms "$pid") - before ))

  toggle=$(now)
  "$domila" --toggle-panel
  handover_ms=$(ms_since "$toggle")
  wait_until shown --name "^Domila$"
  first_ms=$(ms_since "$toggle")
  "$domila" --toggle-panel
  wait_until hidden --name "^Domila$"
  sleep 2
  toggle=$(now)
  "$domila" --toggle-panel
  wait_until shown --name "^Domila$"
  second_ms=$(ms_since "$toggle")
  "$domila" --toggle-panel
  wait_until hidden --name "^Domila$"
  sleep "$closed"
  closed_mb=$(rss_mb "$pid")
  closed_driver=$(mapped_mb "$pid" "$driver")
  closed_anonymous=$(anonymous_mb "$pid")
  kill "$pid"

  printf "{\"widgets\":[%s,%s],\"controls\":[]}\n" \
    "{\"kind\":\"AirConditioner\",\"family\":\"medium\",\"device\":null,\"position\":{\"x\":40,\"y\":300}}" \
    "{\"kind\":\"Television\",\"family\":\"medium\",\"device\":null,\"position\":{\"x\":400,\"y\":300}}" \
    > "$DOMILA_HOME/widgets.json"
  "$widgets" > "$SESSION_DIR/widgets.log" 2>&1 &
  pids+=($!)
  wait_until at_least 2 --class domila-widgets
  sleep "$settle"
  widgets_mb=$(rss_mb "${pids[-1]}")

  printf "%-52s %9s %9s %7s\n" "" "Domila" "floor" "ratio"
  row "start to tray icon, median of 5 (ms)" "$start_ms" "$floor_start"
  row "resident memory, idle, panel never opened (MB)" "$idle_mb" "$floor_idle"
  row "shared libraries mapped, idle" "$idle_libraries" "$floor_libraries"
  row "resident memory ${closed} s after the panel closed (MB)" "$closed_mb" "$floor_idle"
  row "  the same beside a closed bare Quick window (MB)" "$closed_mb" "$floor_closed_mb"
  row "  of which mapped from the graphics driver (MB)" "$closed_driver" "$floor_closed_driver"
  row "  of which anonymous memory (MB)" "$closed_anonymous" "$floor_closed_anonymous"
  row "domila-widgets with two widgets (MB)" "$widgets_mb" "$floor_two"
  row "--toggle-panel to panel on screen, first (ms)" "$first_ms" ""
  row "--toggle-panel to panel on screen, second (ms)" "$second_ms" ""
  row "  of which the handing-over process (ms)" "$handover_ms" ""
  row "CPU over ${idle} idle s (ms)" "$idle_cpu" ""
' _ "$build" "$idle"
