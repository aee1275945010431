"""Watches the running widget host's TV widget through the accessibility tree while another process
switches the television."""
import subprocess
import sys

from accessibility import application, find, wait_for

DOMILACTL, TV = sys.argv[1], sys.argv[2]


def power_button(label):
    """The widget's power button when it shows label ("On" or "Off")."""
    host = application("domila-widgets")
    return host and find(label, "push button", within=host)


# The placeholder shows the sample set switched on; the demo set starts switched off.
wait_for("the widget to show the demo TV switched off", lambda: power_button("Off"), timeout=30)
subprocess.run([DOMILACTL, "toggle-power", "--device", TV, "--currently-on", "false"], check=True)
# Nothing but the reload request can redraw the widget this soon: its own schedule is fifteen minutes.
wait_for("the widget to show the TV switched on", lambda: power_button("On"), timeout=10)
print("widgets end-to-end: ok")
