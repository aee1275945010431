"""Finding and pressing a running Domila program's controls through the accessibility tree (AT-SPI)."""
import subprocess

import pyatspi

from waiting import wait_for  # the tests take it from here with the rest


def application(name="domila"):
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name == name), None)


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


def window_visible(title_pattern):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_pattern],
                          capture_output=True).returncode == 0
