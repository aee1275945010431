#!/usr/bin/env bash
# A discovery that is running when avahi-daemon restarts finds what is announced afterwards, without a
# restart of its own. It restarts the test run's own daemon (DOMILA_AVAHI_CONFIG names its
# configuration), so it never touches a daemon of the machine's; without one it is skipped.
set -euo pipefail
domilactl=$1
[ -n "${DOMILA_AVAHI_CONFIG:-}" ] || { echo "no avahi-daemon of the test run's own: skipped"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
export DOMILA_HOME="$work/home"

"$domilactl" discover home-assistant --seconds 12 --json >"$work/found.json" &
discovery=$!
sleep 1

avahi-daemon --kill
for _ in $(seq 100); do avahi-daemon --check 2>/dev/null || break; sleep 0.1; done
sleep 1
rm -f /run/avahi-daemon/pid
avahi-daemon -f "$DOMILA_AVAHI_CONFIG" -D
for _ in $(seq 100); do [ -s /run/avahi-daemon/pid ] && break; sleep 0.1; done

host="domila-restart-$$.local"
avahi-publish -a -R "$host" 127.0.99.1 >/dev/null 2>&1 & pids+=($!)
avahi-publish -s -H "$host" "Domila restart $$" _home-assistant._tcp 8123 \
  "internal_url=http://127.0.99.1:8123" "location_name=After the restart $$" >/dev/null 2>&1 & pids+=($!)

wait "$discovery"
if ! grep -q "After the restart $$" "$work/found.json"; then
  echo "the running discovery did not see a server announced after avahi-daemon restarted:"
  cat "$work/found.json"
  exit 1
fi
echo "found after the restart"
