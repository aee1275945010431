"""The programs on a Wayland desktop: the tray item's panel and a desktop widget, checked against where
the compositor really shows them."""
import atexit
import json
import os
import re
import subprocess
import sys

from waiting import wait_for

DOMILA, WIDGETS, DOMILACTL = sys.argv[1], sys.argv[2], sys.argv[3]
SESSION_DIR, DOMILA_HOME = os.environ["SESSION_DIR"], os.environ["DOMILA_HOME"]
WATCHER = "org.kde.StatusNotifierWatcher"
# The transparent margin the floating panel keeps around itself for its shadow.
PANEL_SHADOW = 28
# How far from the screen's corner the panel may hang: within reach of a tray at the top right.
NEAR_CORNER = 64


def output(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def start(*command, log):
    with open(os.path.join(SESSION_DIR, log), "a") as sink:
        process = subprocess.Popen(command, stdout=sink, stderr=subprocess.STDOUT)
    atexit.register(stop, process)
    return process


def stop(process):
    process.terminate()
    process.wait()


def call(destination, path, method, *arguments):
    return output("gdbus", "call", "--session", "--dest", destination, "--object-path", path, "--method", method, *arguments)


def registered_items():
    owned = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", WATCHER)
    if "true" not in owned:
        return []
    reply = call(WATCHER, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get", WATCHER,
                 "RegisteredStatusNotifierItems")
    return re.findall(r"'([^']+)'", reply)


def owner_pid(service):
    reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID", service)
    return int(re.search(r"\d+", reply.replace("uint32", "")).group())


def item_of(pid):
    """The bus name and path of the tray item that process pid registered with the watcher."""
    for item in registered_items():
        service, _, path = item.partition("/")
        if owner_pid(service) == pid:
            return service, "/" + path
    return None


def windows(node, floating=False):
    """Every window in sway's tree, with whether it floats."""
    if node.get("type") in ("con", "floating_con") and not node.get("nodes") and node.get("name"):
        yield node, floating
    for child in node.get("nodes", []):
        yield from windows(child, floating)
    for child in node.get("floating_nodes", []):
        yield from windows(child, True)


def windows_of(program):
    return [(node, floating) for node, floating in windows(json.loads(output("swaymsg", "-t", "get_tree")))
            if node.get("window_properties", {}).get("class") == program]


def work_area():
    """The focused workspace: the screen without Waybar."""
    return next(workspace["rect"] for workspace in json.loads(output("swaymsg", "-t", "get_workspaces")) if workspace["focused"])


def panel_geometry():
    """The shown panel window's place and size on the X display, or None while it is closed."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Domila$"], capture_output=True, text=True)
    if found.returncode != 0:
        return None
    shell = output("xdotool", "getwindowgeometry", "--shell", found.stdout.split()[0])
    return {key: int(value) for key, value in re.findall(r"^(X|Y|WIDTH|HEIGHT)=(\d+)$", shell, re.MULTILINE)}


def screenshot(x, y, width, height):
    return subprocess.run(["grim", "-t", "ppm", "-g", f"{x},{y} {width}x{height}", "-"], check=True, capture_output=True).stdout


def check_panel_near_top_right_corner(panel):
    area = work_area()
    right_gap = area["x"] + area["width"] - (panel["X"] + panel["WIDTH"] - PANEL_SHADOW)
    top_gap = panel["Y"] - area["y"]
    if not (0 <= right_gap <= NEAR_CORNER and 0 <= top_gap <= NEAR_CORNER):
        raise SystemExit(f"the panel is at {panel} on a desktop at {area}, not near its top right corner below the bar")
    if any(not floating for _, floating in windows_of("domila")):
        raise SystemExit("the compositor tiled the panel")
    # The compositor draws it there: its middle comes to differ from an empty stretch of the desktop.
    desktop = screenshot(area["x"], area["y"] + area["height"] - 16, 16, 16)
    wait_for("the panel on the screen where its window is", lambda: screenshot(
        panel["X"] + panel["WIDTH"] // 2, panel["Y"] + panel["HEIGHT"] // 2, 16, 16) != desktop)


def check_panel():
    domila = start(DOMILA, log="domila.log")
    service, path = wait_for("the tray item registered with the watcher", lambda: item_of(domila.pid))
    # What the bar sends when its item is clicked at the top right.
    call(service, path, "org.kde.StatusNotifierItem.Activate", "1270", "14")
    check_panel_near_top_right_corner(wait_for("the panel", panel_geometry))
    subprocess.run([DOMILA, "--toggle-panel"], check=True)
    wait_for("--toggle-panel to close the panel", lambda: panel_geometry() is None)
    subprocess.run([DOMILA, "--toggle-panel"], check=True)
    wait_for("the panel to open again", panel_geometry)
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    wait_for("the panel to close on Escape", lambda: panel_geometry() is None)


def configure_tv_widget():
    os.makedirs(DOMILA_HOME, exist_ok=True)
    tv = json.loads(output(DOMILACTL, "--json", "entities", "televisions"))[0]["id"]
    widget = {"kind": "Television", "family": "medium", "device": {"id": tv, "name": "Living Room TV"},
              "position": {"x": 100, "y": 100}}
    with open(os.path.join(DOMILA_HOME, "widgets.json"), "w") as configuration:
        json.dump({"widgets": [widget], "controls": []}, configuration)


def remembered_position():
    with open(os.path.join(DOMILA_HOME, "widgets.json")) as configuration:
        position = json.load(configuration)["widgets"][0]["position"]
    return position["x"], position["y"]


def shown_widget():
    """Where the compositor shows the TV widget, once it does."""
    found = windows_of("domila-widgets")
    if not found:
        return None
    node, floating = found[0]
    if node.get("shell") != "xwayland" or not floating:
        raise SystemExit(f"the widget is not a floating XWayland window: {node.get('shell')}, floating {floating}")
    return node["rect"]["x"], node["rect"]["y"]


def wait_until_remembered(place, how):
    wait_for(f"the widget host to remember {place}, where {how}", lambda: remembered_position() == place)


def wait_until_shown_at(place, when):
    try:
        wait_for(f"the TV widget at {place} {when}", lambda: shown_widget() == place)
    except SystemExit as timeout:
        raise SystemExit(f"{timeout}; it is at {shown_widget()}")


def check_widget():
    configure_tv_widget()
    host = start(WIDGETS, "--when-configured", log="widgets.log")
    wait_until_shown_at(remembered_position(), "where it was left, not where the compositor centres it")
    output("swaymsg", '[class="^domila-widgets$"]', "move", "absolute", "position", "300", "200")
    wait_until_shown_at((300, 200), "after the compositor moved it")
    wait_until_remembered((300, 200), "the compositor moved the widget")
    stop(host)
    start(WIDGETS, "--when-configured", log="widgets.log")
    wait_until_shown_at((300, 200), "after a restart")


check_panel()
check_widget()
print("Wayland desktop end-to-end: ok")
