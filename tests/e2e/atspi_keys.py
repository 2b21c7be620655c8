#!/usr/bin/env python3
"""Works the clock's LCARS display panel the way a screen reader does: over the AT-SPI bus,
finding keys by their names, pressing them through their actions and moving the focus.

Prints one JSON object with what it found; the test that runs it judges it."""
import json
import sys
import time

import pyatspi


def wait(predicate, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        found = predicate()
        if found:
            return found
        time.sleep(0.1)
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "").lower() == "tovimar":
            return app
    return None


def descendants(node):
    found = []
    stack = [node]
    while stack:
        current = stack.pop()
        try:
            count = current.childCount
        except Exception:
            continue
        for i in range(count):
            child = current.getChildAtIndex(i)
            if child is not None:
                found.append(child)
                stack.append(child)
    return found


def has_state(node, state):
    return node.getState().contains(state)


def shown(app):
    return [n for n in descendants(app) if has_state(n, pyatspi.STATE_SHOWING)]


def action_names(node):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i).lower() for i in range(actions.nActions)]


def press(node):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() == "press":
            return actions.doAction(i)
    return False


# Keys: plain keys, keys for a setting that is on or off, keys for one of a row of choices.
KEY_ROLES = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON)


def key_named(app, name):
    for node in shown(app):
        if node.getRole() in KEY_ROLES and node.name == name:
            return node
    return None


def named(app, name):
    for node in shown(app):
        if node.name == name:
            return node
    return None


def main():
    report = {}
    app = wait(application, 30)
    report["application"] = app is not None
    if app is None:
        print(json.dumps(report))
        return 1

    display = wait(lambda: key_named(app, "DISPLAY"), 15)
    report["display_key"] = display is not None
    if display is None:
        print(json.dumps(report))
        return 1
    press(display)
    report["panel_opened"] = wait(lambda: key_named(app, "THEME TOS")) is not None

    # The keys a screen reader can name, press and focus.
    complete = []
    for node in shown(app):
        if node.getRole() not in KEY_ROLES or not (node.name or "").strip():
            continue
        if "press" not in action_names(node) or not has_state(node, pyatspi.STATE_FOCUSABLE):
            continue
        node.queryComponent().grabFocus()
        if wait(lambda: has_state(node, pyatspi.STATE_FOCUSED), 3):
            complete.append(node.name)
    report["complete_keys"] = complete

    # Keys of the panel pressed by name, and what the read-outs then say.
    press(key_named(app, "TIME EARTH"))
    report["earth_time_shown"] = wait(lambda: named(app, "Earth time")) is not None
    press(key_named(app, "TIME STARDATE"))
    stardate = wait(lambda: named(app, "Stardate"))
    report["stardate_shown"] = stardate is not None
    before = stardate.description if stardate else ""
    press(key_named(app, "PRECISION DOWN"))
    after = wait(lambda: (lambda s: s.description if s and s.description != before else None)(
        named(app, "Stardate")), 5)
    report["precision"] = [before, after or before]

    # A key that opens a window: the reader's call comes back at once, with the window open,
    # whose CLOSE key closes it again.
    about = key_named(app, "ABOUT")
    started = time.monotonic()
    try:
        press(about)
        report["about_replied"] = True
    except Exception as error:  # pyatspi's "Did not receive a reply"
        report["about_replied"] = str(error)
    report["about_reply_seconds"] = round(time.monotonic() - started, 3)
    close = wait(lambda: key_named(app, "CLOSE"))
    report["about_opened"] = close is not None
    if close is not None:
        press(close)
        report["about_closed"] = wait(lambda: key_named(app, "CLOSE") is None, 5) is not None

    # A setting that is on or off tells its state, and its change.
    press(key_named(app, "MODE"))
    save_on_exit = wait(lambda: key_named(app, "SAVE ON EXIT"))
    if save_on_exit is not None:
        report["save_on_exit_checkable"] = save_on_exit.getRole() == pyatspi.ROLE_CHECK_BOX
        before = has_state(save_on_exit, pyatspi.STATE_CHECKED)
        press(save_on_exit)
        report["save_on_exit_toggles"] = wait(
            lambda: has_state(save_on_exit, pyatspi.STATE_CHECKED) != before, 5) is not None
    press(key_named(app, "DISPLAY"))
    wait(lambda: key_named(app, "THEME TOS"))

    press(key_named(app, "THEME TOS"))
    report["tos_shown"] = wait(lambda: key_named(app, "SAVE CONFIG")) is not None

    print(json.dumps(report))
    return 0


if __name__ == "__main__":
    sys.exit(main())
