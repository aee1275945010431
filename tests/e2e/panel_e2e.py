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


def find(name, role=None):
    app = application()
    if app is None:
        return None
    for node in nodes(app):
        if node.name == name and (role is None or node.getRoleName() == role) and showing(node):
            return node
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    raise SystemExit(f"{node.name} cannot be pressed")


def panel_visible():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Domila$"],
                          capture_output=True).returncode == 0


wait_for("the program on the accessibility bus", application)
subprocess.run([DOMILA, "--toggle-panel"], check=True)
wait_for("the panel", panel_visible)
wait_for("the demo air conditioner card", lambda: find("Bedroom AC"))
wait_for("the demo television card", lambda: find("Living Room TV"))
wait_for("the set point 23°", lambda: find("23°"))

press(wait_for("the increase temperature button", lambda: find("Increase temperature", "push button")))
wait_for("the new set point 24°", lambda: find("24°"))

subprocess.run(["xdotool", "key", "Escape"], check=True)
wait_for("the panel to close", lambda: not panel_visible())
print("panel end-to-end: ok")
