#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

"""Reads the real bench window over AT-SPI as a screen reader does, page by page.

Usage: bench_screen_reader.py PATH_TO_BRELVIX_BENCH   (DISPLAY and a session bus of its own set)

Every control a user reaches with Tab has a name on every page (the text inside an editable
list and the divider between the pages and the history too), the names are the labels the
window shows, and a message beside a field is that field's description. What changed is
said of its own accord: a new result once typing pauses, an error, a status message, each as
object:state-changed:showing of a status object of the notification role, with the text as
its name; a keystroke that changes nothing a listener needs sends no description change.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

program = sys.argv[1]
failures = []
# The roles a user reaches with the keyboard.
FIELDS = {"text", "combo box", "push button", "page tab", "table", "password text"}


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def enable_accessibility():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.02)


def pumped_until(done, seconds=60):
    """Pumps until done() holds or the bound has passed; a busy machine makes the wait longer,
    the bound only ends a test that would hang."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            if done():
                return True
        except Exception:  # the tree may be changing under the reader
            pass
        pump(0.05)
    return False


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)
    pump(0.6)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    pump(0.6)


def showing_fields(node, found):
    """(role, name, description) of every showing control under node, depth first."""
    for child in node:
        if child is None:
            continue
        state = child.getState()
        if not state.contains(pyatspi.STATE_SHOWING):
            continue
        role = child.getRoleName()
        if role in FIELDS:
            found.append((role, child.name, child.description, child))
        if role != "combo box":  # its open list is not a field of the page
            showing_fields(child, found)
    return found


# What the screen reader is told of its own accord, and every description change.
notifications = []
descriptions = []


def heard(event):
    if event.source is None:
        return
    if event.type.startswith("object:state-changed:showing"):
        if event.detail1 == 1 and event.source.getRoleName() == "notification":
            notifications.append(event.source.name)
    elif event.type.startswith("object:property-change:accessible-description"):
        descriptions.append((event.source.getRoleName(), event.source.name))


def wait_for_notification(expected, seconds=60):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if expected in notifications:
            return True
        pump(0.1)
    failures.append(f"not announced: {expected!r}; heard {notifications!r}")
    return False


enable_accessibility()
pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing",
                                       "object:property-change:accessible-description")
app_process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=sys.stderr)
try:
    frame = None
    end = time.monotonic() + 60
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == app_process.pid:
                windows = [child for child in app if child is not None and child.childCount > 0]
                if windows:
                    frame = windows[0]
        if frame is not None:
            break
        pump(0.1)  # the registry tells of new applications by events
    if frame is None:
        raise SystemExit("the bench window did not appear on the accessibility bus")
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                             str(app_process.pid)],
                            capture_output=True, text=True, check=True,
                            timeout=60).stdout.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
    pumped_until(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))
    check("the window", (frame.getRoleName(), frame.name), ("frame", "Brelvix Bench Calculations"))

    expected_names = {
        "alt+f": {("text", "Formula:"), ("text", "Result:"), ("push button", "Copy"),
                  ("text", "New compound name:"), ("push button", "Add to compound file")},
        "alt+w": {("combo box", "Compound:"), ("combo box", "Weight from:"),
                  ("text", "Formula:"), ("text", "Molecular weight [g/mol]:"),
                  ("text", "Concentration:"), ("combo box", "Concentration unit"),
                  ("text", "Volume:"), ("combo box", "Volume unit"), ("text", "Purity [%]:"),
                  ("combo box", "Mass in:"), ("text", "Result:")},
        "alt+d": {("text", "Stock:"), ("combo box", "Stock unit"), ("text", "Target:"),
                  ("combo box", "Target unit"), ("text", "Volume:"), ("text", "Density:"),
                  ("combo box", "Density unit"), ("text", "Dilution:")},
        # The serial dilution's page, five pages after Nucleic acids, and its table of tubes.
        ("alt+n", "ctrl+Tab", "ctrl+Tab", "ctrl+Tab", "ctrl+Tab", "ctrl+Tab"): {
            ("text", "Stock:"), ("combo box", "Stock unit"), ("text", "Dilution factor:"),
            ("text", "Number of tubes:"), ("text", "Volume per tube:"),
            ("combo box", "Volume per tube unit"), ("table", "Tubes of the series")},
        "alt+n": {("text", "Amount:"), ("combo box", "Amount unit"), ("combo box", "To:"),
                  ("text", "Length [bp or nt]:"), ("combo box", "Type:"),
                  ("text", "Factor [g/mol per unit]:")},
    }
    always_there = {("table", "History"), ("push button", "Copy all"), ("push button", "Save as…"),
                    ("push button", "Clear history…"), ("text", "Search:"), ("combo box", "Dates:")}
    for key, names in expected_names.items():
        keys(*key) if isinstance(key, tuple) else keys(key)
        # The page is built when it is first chosen: its fields are read once they show.
        pumped_until(lambda: names | always_there <=
                     {(role, name) for (role, name, _, _) in showing_fields(frame, [])})
        fields = showing_fields(frame, [])
        nameless = [role for (role, name, _, _) in fields if not name]
        check(f"controls without a name after {key}", nameless, [])
        present = {(role, name) for (role, name, _, _) in fields}
        for missing in sorted(names - present):
            failures.append(f"after {key}: no {missing[0]} named {missing[1]!r}")
        for always in sorted(always_there):
            if always not in present:
                failures.append(f"after {key}: no {always[0]} named {always[1]!r}")

    # A length that cannot be read: the message is heard as the field's description.
    keys("alt+l", "ctrl+a", "BackSpace")
    type_text("12x")

    def length_description():
        return [description for (role, name, description, _) in showing_fields(frame, [])
                if (role, name) == ("text", "Length [bp or nt]:")]
    pumped_until(lambda: length_description() == ["not a number"])
    check("the length field's description", length_description(), ["not a number"])
    wait_for_notification("Length [bp or nt]: not a number")

    # The text inside each editable list is named as the list is, and the divider too.
    keys("alt+w")
    for (role, name, _, node) in showing_fields(frame, []):
        if role == "combo box" and node.getState().contains(pyatspi.STATE_EDITABLE):
            inner = [child for child in node if child is not None and
                     child.getRoleName() == "text"]
            check(f"the text inside the list {name!r}", [child.name for child in inner], [name])
    # The splitter and its handle (a child of its own, of no particular role).
    splitters = []

    def find_splitters(node):
        for child in node:
            if child is None:
                continue
            if child.getRoleName() == "split pane":
                handles = [grip.name for grip in child if grip is not None and
                           grip.getRoleName() not in ("filler", "panel") and
                           grip.getState().contains(pyatspi.STATE_SHOWING)]
                splitters.append((child.name, handles))
            elif child.getRoleName() != "combo box":
                find_splitters(child)
    find_splitters(frame)
    check("the divider and its handle", splitters,
          [("Pages and history", ["Divider between the pages and the history"])])

    # A new result is said once typing pauses; typing a formula that reads at every key
    # changes no description.
    keys("alt+f", "alt+o", "ctrl+a")
    type_text("K")
    wait_for_notification("Result: K = 39.098 g/mol")
    descriptions.clear()
    type_text("Cl")
    wait_for_notification("Result: KCl = 74.548 g/mol")
    check("description changes while a good formula is typed", descriptions, [])
    # Enter takes the line, and says so; Copy all says how many lines it copied.
    keys("Return")
    wait_for_notification("Copied: KCl = 74.548 g/mol")
    keys("alt+a")
    wait_for_notification("1 line copied.")
    # An error is said with the field it concerns.
    keys("alt+o", "ctrl+a", "BackSpace")
    type_text("Xx")
    wait_for_notification("Formula: unknown element symbol 'Xx' at position 1")
finally:
    app_process.terminate()
    app_process.wait(10)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
