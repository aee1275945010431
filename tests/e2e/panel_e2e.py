"""Drives the running tray program through the accessibility tree, as a screen reader user would."""
import subprocess
import sys
import time

import pyatspi

DOMILA = sys.argv[1]


def wait_for(what, probe, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    raise SystemExit(f"timed out waiting for {what}")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name == "domila"), None)


def nodes(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        try:
            stack.extend(node[i] for i in range(node.childCount))
        except Exception:
            continue


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(name, role=None, within=None):
    root = within or application()
    if root is None:
        return None
    for node in nodes(root):
        if node.name == name and (role is None or node.getRoleName() == role) and showing(node):
            return node
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
            action.doAction(i)
            return
    raise SystemExit(f"{node.name} cannot be pressed")


def panel_visible():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Domila$"],
                          capture_output=True).returncode == 0


wait_for("the program on the accessibility bus", application)
subprocess.run([DOMILA, "--toggle-panel"], check=True)
wait_for("the panel", panel_visible)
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
