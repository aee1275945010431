#!/usr/bin/env bash
# Runs a command on a private X display with a tray (trayer) and its own session bus with the
# accessibility bus, as a small desktop would. Everything started here ends when the command ends.
# Usage: desktop-session.sh [--no-tray] COMMAND [ARG…]
set -euo pipefail
tray=yes
if [ "${1:-}" = --no-tray ]; then tray=no; shift; fi

started=()
stop_all() { for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done; }

number_file=$(mktemp)
trap 'stop_all; rm -f "$number_file"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' < "$number_file")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

if [ "$tray" = yes ]; then
  trayer --edge top --align right --widthtype pixel --width 200 --height 28 >/dev/null 2>&1 &
  started+=($!)
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- "$@"
