"""Drives the running tray program through the accessibility tree, as a screen reader user would."""
import os
import subprocess
import sys

from accessibility import application, find, press, wait_for, window_visible

DOMILA = sys.argv[1]
PID = os.environ["PROGRAM_PID"]


def panel_visible():
    return window_visible("^Domila$")


def draws_with_qt_quick():
    with open(f"/proc/{PID}/maps", encoding="utf-8") as maps:
        return "libQt6Quick.so" in maps.read()


wait_for("the program on the accessibility bus", application)
assert not draws_with_qt_quick(), "the program in the tray loaded Qt Quick before any window was asked for"
subprocess.run([DOMILA, "--toggle-panel"], check=True)
wait_for("the panel", panel_visible)
assert draws_with_qt_quick(), "the panel is drawn by Qt Quick, which the program loads with it"
card = wait_for("the demo air conditioner card", lambda: find("Bedroom AC", "filler"))
wait_for("the demo television card", lambda: find("Living Room TV", "filler"))
wait_for("the set point 23°", lambda: find("23°", within=card))

# The demo unit starts switched off, and its controls wait until it is on.
press(wait_for("the power switch", lambda: find("On", "check box", within=card)))
wait_for("the unit to report it is on", lambda: find("Cooling · 23°C", within=card))
press(wait_for("the increase temperature button", lambda: find("Increase temperature", "push button", within=card)))
wait_for("the new set point 24°", lambda: find("24°", within=card))

subprocess.run(["xdotool", "key", "Escape"], check=True)
wait_for("the panel to close", lambda: not panel_visible())
print("panel end-to-end: ok")
