#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

"""Reads the real program over AT-SPI as a screen reader does, while the keyboard drives it.

Usage: screen_reader.py PATH_TO_BRELVIX HOME_PAGE   (DISPLAY and a session bus of its own set)

Checks the name, role and description of every control, what is announced as the focus
moves, the open list and its entries, the weight field's name in each mode, and numbers
with a decimal comma pasted from the clipboard and the primary selection.
"""
import subprocess
import sys
import time
import urllib.parse

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

program, home_page = sys.argv[1], sys.argv[2]
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def report():
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def enable_accessibility():
    """What a desktop does when a screen reader runs: the accessibility bus is switched on."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


def pump(seconds):
    """Lets events arrive, as a screen reader's main loop does."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.02)


def eventually(what, get, expected, seconds=60):
    """Checks a state that a key, a click or the start brings about, once it has arrived: a
    busy machine makes the wait longer, the bound only ends a test that would hang."""
    def current():
        try:
            return get()
        except Exception as error:  # the tree may be changing under the reader
            return f"<{error}>"
    end = time.monotonic() + seconds
    got = current()
    while got != expected and time.monotonic() < end:
        pump(0.05)
        got = current()
    check(what, got, expected)
    return got == expected


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)
    pump(0.6)


def clipboard(selection, text):
    subprocess.run(["xclip", "-selection", selection, "-i"], input=text.encode(), check=True)
    # xclip takes the selection in a child of its own once it has returned; a paste before
    # that, on a busy machine, gets the previous owner's text (the program's own, after a
    # select-all in one of its fields).
    def held():
        return subprocess.run(["xclip", "-selection", selection, "-o"], capture_output=True,
                              timeout=5).stdout.decode()
    eventually(f"the {selection} selection holding the text", held, text)


def application(pid):
    end = time.monotonic() + 60
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.1)
    raise SystemExit("the program did not appear on the accessibility bus")


def controls(frame):
    """The frame's children by role and name."""
    found = {}
    for child in frame:
        found.setdefault((child.getRoleName(), child.name), child)
    return found


def focused(frame):
    """Role and name of the control that has the focus."""
    for child in frame:
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            return (child.getRoleName(), child.name)
    return None


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


enable_accessibility()
app_process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=sys.stderr)
announced = []


def heard(event):
    if event.detail1 == 1 and event.source is not None:
        announced.append((event.source.getRoleName(), event.source.name))


pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
try:
    frame = None
    app = application(app_process.pid)
    end = time.monotonic() + 60
    while time.monotonic() < end:
        windows = [child for child in app if child is not None and child.childCount > 0]
        if windows:
            frame = windows[0]
            break
        time.sleep(0.1)
    if frame is None:
        raise SystemExit("the window did not appear on the accessibility bus")
    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(app_process.pid)],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
    eventually("the window active", lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), True)
    check("the window", (frame.getRoleName(), frame.name.startswith("Brelvix 1.0 ")),
          ("frame", True))

    # Every field, list, button and the link, by the names a screen reader speaks.
    found = controls(frame)
    expected = {
        ("combo box", "Select"): "Choose compound or enter a new name and confirm with button "
                                 "to the left of this combobox",
        ("text", "Amount"): "",
        ("combo box", "Convert from:"): "",
        ("combo box", "Convert to:"): "",
        ("text", "Molecular Weight"): "",
        ("text", "Result"): "",
        ("push button", "Add"): "Add as new entry to database",
        ("push button", "Update"): "Update molecular weight in database",
        ("push button", "Delete"): "Delete from database",
        ("push button", "Copy"): "Copy",
        ("link", urllib.parse.urlparse(home_page).hostname): "",
    }
    for key, description in expected.items():
        control = found.get(key)
        if control is None:
            failures.append(f"no {key[0]} named {key[1]!r}")
        else:
            check(f"description of {key}", control.description, description)
    nameless = [role for (role, name) in found if not name]
    check("controls without a name", nameless, [])
    check("links", [name for (role, name) in found if role == "link"],
          [urllib.parse.urlparse(home_page).hostname])
    check("pictures", [name for (role, name) in found if role in ("image", "icon")], [])
    if failures:
        # Without names the rest cannot find its way.
        raise SystemExit(report())
    compound_list = found[("combo box", "Select")]
    labels = [target.name for relation in compound_list.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in [relation.getTarget(i) for i in range(relation.getNTargets())]]
    check("the compound list is labelled by", labels, ["Select"])

    # The focus as the keyboard moves it.
    eventually("focus at start", lambda: focused(frame), ("combo box", "Select"))
    keys("Tab")
    eventually("focus after Tab", lambda: focused(frame), ("text", "Amount"))
    keys("shift+Tab")
    eventually("focus after Shift+Tab", lambda: focused(frame), ("combo box", "Select"))

    # The open list: a list of list items; the arrow keys announce the entry they reach.
    keys("alt+Down")
    eventually("the compound list opened",
               lambda: compound_list.getState().contains(pyatspi.STATE_EXPANDED), True)
    open_list = compound_list[0]
    check("the open list", (open_list.getRoleName(), open_list.name), ("list", "Select"))
    check("its entries", [(item.getRoleName(), item.name) for item in open_list],
          [("list item", "Acetic acid"), ("list item", "DNA (double-stranded)"),
           ("list item", "DNA (single-stranded)"), ("list item", "Sodium chloride")])
    del announced[:]
    keys("Down")
    eventually("Down in the open list is announced",
               lambda: ("list item", "DNA (double-stranded)") in announced, True)
    eventually("the selected entry", lambda: [item.name for item in open_list
                                              if item.getState().contains(pyatspi.STATE_SELECTED)],
               ["DNA (double-stranded)"])
    keys("Escape")
    eventually("the compound list closed",
               lambda: compound_list.getState().contains(pyatspi.STATE_EXPANDED), False)

    # The weight field's name follows its caption into the nucleic-acid mode.
    eventually("the weight field in the nucleic-acid mode",
               lambda: ("text", "Size [base pairs]") in controls(frame), True)

    # A decimal comma pasted with Ctrl+V into the amount field, from a spreadsheet.
    clipboard("clipboard", "3,5")
    keys("Tab", "ctrl+a", "ctrl+v")
    amount = controls(frame)[("text", "Amount")]
    eventually("the amount pasted with Ctrl+V", lambda: text_of(amount), "3.5")
    result = controls(frame)[("text", "Result")]
    eventually("the result line", lambda: text_of(result).split("\t")[0],
               "DNA (double-stranded): 3.5 µg")
    # And with a middle click from the primary selection into the emptied weight field.
    keys("Tab", "Tab", "Tab", "ctrl+a", "BackSpace")
    weight = controls(frame)[("text", "Size [base pairs]")]
    eventually("the weight field emptied", lambda: text_of(weight), "")
    clipboard("primary", "2,5")
    x, y = weight.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + 20), str(y + 8), "click", "2"],
                   check=True)
    eventually("the weight pasted with a middle click", lambda: text_of(weight), "2.5")
finally:
    app_process.terminate()
    try:
        app_process.wait(10)
    except subprocess.TimeoutExpired:
        app_process.kill()

sys.exit(report())
