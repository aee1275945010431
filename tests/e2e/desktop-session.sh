#!/usr/bin/env bash
# Runs a command on a private X display with a tray (trayer) and its own session bus with the
# accessibility bus, as a small desktop would, for a user of its own: DOMILA_HOME, XDG_RUNTIME_DIR and
# XDG_CONFIG_HOME point into $SESSION_DIR, a fresh folder. Everything started here ends with the command.
# Usage: desktop-session.sh [--no-tray] COMMAND [ARG…]
set -euo pipefail
tray=yes
if [ "${1:-}" = --no-tray ]; then tray=no; shift; fi

started=()
stop_all() { for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done; }
SESSION_DIR=$(mktemp -d)
trap 'stop_all; rm -rf "$SESSION_DIR"' EXIT
export SESSION_DIR DOMILA_HOME="$SESSION_DIR/home" XDG_RUNTIME_DIR="$SESSION_DIR/runtime" XDG_CONFIG_HOME="$SESSION_DIR/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$SESSION_DIR/display" >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do [ -s "$SESSION_DIR/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' < "$SESSION_DIR/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

if [ "$tray" = yes ]; then
  trayer --edge top --align right --widthtype pixel --width 200 --height 28 >/dev/null 2>&1 &
  started+=($!)
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- "$@"
