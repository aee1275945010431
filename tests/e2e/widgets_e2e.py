"""Watches the running widget host's TV widget through the accessibility tree while another process
switches the television."""
import subprocess
import sys
import time

import pyatspi

DOMILACTL, TV = sys.argv[1], sys.argv[2]


def eventually(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    raise SystemExit(f"timed out waiting for {what}")


def host():
    return next((app for app in pyatspi.Registry.getDesktop(0) if app is not None and app.name == "domila-widgets"), None)


def power_button(label):
    """The widget's power button when it shows label ("On" or "Off")."""
    root = host()
    if root is None:
        return None
    return pyatspi.findDescendant(
        root, lambda node: node is not None and node.name == label and node.getRoleName() == "push button")


# The placeholder shows the sample set switched on; the demo set starts switched off.
eventually("the widget to show the demo TV switched off", lambda: power_button("Off"), timeout=30)
subprocess.run([DOMILACTL, "toggle-power", "--device", TV, "--currently-on", "false"], check=True)
# Nothing but the reload request can redraw the widget this soon: its own schedule is fifteen minutes.
eventually("the widget to show the TV switched on", lambda: power_button("On"), timeout=10)
print("widgets end-to-end: ok")
