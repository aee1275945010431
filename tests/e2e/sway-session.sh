#!/usr/bin/env bash
# Runs a command in a headless Wayland desktop: sway with XWayland and Waybar's tray, on a session bus of
# its own, for a user of its own: DOMILA_HOME, HOME, XDG_RUNTIME_DIR and the XDG folders point into
# $SESSION_DIR, a fresh folder. sway refuses to run as root, so root runs the session as nobody.
# Everything started here ends with the command.
# Usage: sway-session.sh COMMAND [ARG…]
set -euo pipefail
for tool in sway Xwayland waybar swaymsg; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: scripts/install-deps installs it"; exit 1; }
done

[ "$(id -u)" -ne 0 ] || exec setpriv --reuid=65534 --regid=65534 --clear-groups "$0" "$@"

started=()
stop_all() { for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done; }
SESSION_DIR=$(mktemp -d)
trap 'stop_all; rm -rf "$SESSION_DIR"' EXIT
export SESSION_DIR DOMILA_HOME="$SESSION_DIR/home" HOME="$SESSION_DIR/user" XDG_RUNTIME_DIR="$SESSION_DIR/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM
# What a Wayland desktop tells its programs: left alone, Qt would draw through Wayland itself.
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway

# Waits for FILE to be written, or says WHAT did not start and shows LOG.
wait_for_file() {
  for _ in $(seq 300); do [ -s "$1" ] && return 0; sleep 0.1; done
  echo "$2 did not start"; cat "${3:-/dev/null}"; exit 1
}

dbus-daemon --session --nofork --print-address 3 3>"$SESSION_DIR/bus" >/dev/null 2>&1 &
started+=($!)
wait_for_file "$SESSION_DIR/bus" "the session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$SESSION_DIR/bus")

cat > "$SESSION_DIR/waybar.json" <<'EOF'
{ "layer": "top", "position": "top", "height": 28, "modules-right": ["tray"], "tray": { "spacing": 4 } }
EOF
# Waybar starts from sway, which tells it (and, through the file, this script) where the displays are.
cat > "$SESSION_DIR/sway.conf" <<EOF
xwayland enable
output HEADLESS-1 resolution 1280x1024 position 0 0
exec sh -c 'echo \$\$ > "$SESSION_DIR/waybar.pid"; printf "%s\n%s\n%s\n" "\$WAYLAND_DISPLAY" "\$DISPLAY" "\$SWAYSOCK" > "$SESSION_DIR/displays.tmp"; mv "$SESSION_DIR/displays.tmp" "$SESSION_DIR/displays"; exec waybar -c "$SESSION_DIR/waybar.json" > "$SESSION_DIR/waybar.log" 2>&1'
EOF
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
  sway -c "$SESSION_DIR/sway.conf" > "$SESSION_DIR/sway.log" 2>&1 &
started+=($!)
wait_for_file "$SESSION_DIR/displays" sway "$SESSION_DIR/sway.log"
started+=("$(cat "$SESSION_DIR/waybar.pid")")
{ read -r WAYLAND_DISPLAY; read -r DISPLAY; read -r SWAYSOCK; } < "$SESSION_DIR/displays"
export WAYLAND_DISPLAY DISPLAY SWAYSOCK

"$@"
