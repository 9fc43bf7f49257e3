#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Walks varneqz's accessibility tree from outside, as a screen reader does, on every page.

Started inside its own accessibility bus (dbus-run-session) on a display with the virtual
mouse serving: starts varneqz, shows each page by clicking its page button, and prints per
page what a screen reader finds among the objects that show. Fails when a control that takes
the focus or has a role of its own has no name, or when the "Mouse settings" page button,
pressed over the accessibility bus, does not show its page with a slider that tells its value.

usage: atspi_walk.py VARNEQZ [--report-only]
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

WINDOW_TITLE = "VARNE QZ Software"
# The page buttons' centres in the window, in the order of the pages.
PAGES = [("mouse", 126, 167), ("sensor", 278, 167), ("colour", 439, 167),
         ("macros", 587, 167), ("support", 703, 167)]
# Roles that only hold or lay out other objects, or stand for the program or a window.
PLAIN_ROLES = {Atspi.Role.FILLER, Atspi.Role.PANEL, Atspi.Role.UNKNOWN,
               Atspi.Role.APPLICATION, Atspi.Role.FRAME, Atspi.Role.DIALOG,
               Atspi.Role.WINDOW, Atspi.Role.REDUNDANT_OBJECT}
BUTTON_ROLES = {Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.RADIO_BUTTON}
SLIDER_ROLES = {Atspi.Role.SLIDER}


def wait_for(what, attempts=100, pause=0.1):
    for _ in range(attempts):
        found = what()
        if found:
            return found
        time.sleep(pause)
    return None


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find_window(app):
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None and window.get_name() == WINDOW_TITLE:
            return window
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def walk(node, depth=0):
    """Every object under node that shows, node included."""
    if depth > 40 or not showing(node):
        return
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def count(window):
    counts = {"objects": 0, "named": 0, "with a role": 0, "buttons": 0, "sliders": 0,
              "check boxes": 0}
    unnamed = []
    for node in walk(window):
        role = node.get_role()
        name = node.get_name() or ""
        focusable = node.get_state_set().contains(Atspi.StateType.FOCUSABLE)
        counts["objects"] += 1
        counts["named"] += bool(name)
        counts["with a role"] += role not in PLAIN_ROLES
        counts["buttons"] += role in BUTTON_ROLES
        counts["sliders"] += role in SLIDER_ROLES
        counts["check boxes"] += role == Atspi.Role.CHECK_BOX
        if not name and (focusable or role not in PLAIN_ROLES):
            unnamed.append(node.get_role_name())
    return counts, unnamed


def find_named(window, role, name):
    for node in walk(window):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def works_by_accessibility(window):
    """Shows the mouse page by pressing its page button over the accessibility bus, as a
    screen reader's user would, and reads a slider's value and range there."""
    button = find_named(window, Atspi.Role.PUSH_BUTTON, "Mouse settings")
    if button is None:
        print("no page button called \"Mouse settings\"", file=sys.stderr)
        return False
    button.do_action(0)
    slider = wait_for(lambda: find_named(window, Atspi.Role.SLIDER, "Scroll speed"), 30)
    if slider is None:
        print("pressing \"Mouse settings\" did not show the scroll speed", file=sys.stderr)
        return False
    low, value, high = (slider.get_minimum_value(), slider.get_current_value(),
                        slider.get_maximum_value())
    print("pressed \"Mouse settings\": scroll speed %g of %g to %g" % (value, low, high))
    return low < high and low <= value <= high


def window_id():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                            "^%s$" % WINDOW_TITLE], capture_output=True, text=True).stdout
    return found.split()[0] if found.split() else None


def main():
    program = sys.argv[1]
    report_only = "--report-only" in sys.argv[2:]
    varneqz = subprocess.Popen([program])
    try:
        app = wait_for(lambda: find_application(varneqz.pid))
        window = app and wait_for(lambda: find_window(app))
        xid = wait_for(window_id)
        if window is None or xid is None:
            print("varneqz's window did not reach the accessibility bus", file=sys.stderr)
            return 1
        failed = False
        for page, x, y in PAGES:
            subprocess.run(["xdotool", "mousemove", "--window", xid, str(x), str(y), "click",
                            "1", "mousemove", "--window", xid, "400", "5"], check=True)
            time.sleep(1.0)
            counts, unnamed = count(window)
            print("%-8s %s" % (page, ", ".join("%s %d" % item for item in counts.items())))
            if unnamed:
                print("%-8s without a name: %s" % ("", ", ".join(sorted(unnamed))))
                failed = True
        if not report_only and not works_by_accessibility(window):
            failed = True
        return 0 if report_only or not failed else 1
    finally:
        varneqz.terminate()
        varneqz.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
