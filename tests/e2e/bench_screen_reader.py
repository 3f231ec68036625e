#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

"""Reads the real bench window over AT-SPI as a screen reader does, page by page.

Usage: bench_screen_reader.py PATH_TO_BRELVIX_BENCH   (DISPLAY and a session bus of its own set)

Every control a user reaches with Tab has a name on every page, the names are the labels
the window shows, and a message beside a field is that field's description.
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


enable_accessibility()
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
        time.sleep(0.1)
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
                  ("combo box", "Target unit"), ("text", "Volume:")},
        "alt+n": {("text", "Amount:"), ("combo box", "Amount unit"), ("combo box", "To:"),
                  ("text", "Length [bp or nt]:"), ("combo box", "Type:"),
                  ("text", "Factor [g/mol per unit]:")},
    }
    always_there = {("table", "History"), ("push button", "Copy all"), ("push button", "Save as…")}
    for key, names in expected_names.items():
        keys(key)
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
    pumped_until(lambda: length_description() == ["'12x' is not a number"])
    length = length_description()
    check("the length field's description", length, ["'12x' is not a number"])
finally:
    app_process.terminate()
    app_process.wait(10)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
