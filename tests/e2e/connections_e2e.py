"""Adds the demo connection through the connections window, as a screen reader user would, and finds
its devices in the panel."""
import json
import subprocess
import sys

from accessibility import application, find, press, wait_for, window_visible

DOMILA, DOMILACTL = sys.argv[1], sys.argv[2]


def stored_connections():
    listed = subprocess.run([DOMILACTL, "connections", "list", "--json"], check=True, capture_output=True, text=True)
    return json.loads(listed.stdout)


wait_for("the program on the accessibility bus", application)
if stored_connections():
    raise SystemExit("the session did not start without connections")

# A later start hands its argument over to the running program.
subprocess.run([DOMILA, "--connections"], check=True)
wait_for("the connections window", lambda: window_visible("^Connections$"))
wait_for("the empty list", lambda: find("No connections yet."))

press(wait_for("the demo in the catalogue", lambda: find("Add Demo", "push button")))
press(wait_for("the demo sheet's button", lambda: find("Add demo devices", "push button")))
wait_for("the sheet to close", lambda: not find("Add demo devices", "push button"))
wait_for("the demo row", lambda: find("Demo", "label"))
wait_for("the demo's two devices", lambda: find("2 devices"))
wait_for("the demo to be stored", lambda: [c["name"] for c in stored_connections()] == ["Demo"])

subprocess.run([DOMILA, "--toggle-panel"], check=True)
wait_for("the panel", lambda: window_visible("^Domila$"))
wait_for("the demo air conditioner card", lambda: find("Bedroom AC", "filler"))
wait_for("the demo television card", lambda: find("Living Room TV", "filler"))
print("connections end-to-end: ok")
