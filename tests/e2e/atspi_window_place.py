#!/usr/bin/env python3
"""Opens the clock's About window the way a screen reader does (over the AT-SPI bus) and
says where the bus places it and its CLOSE key on the screen, for a first showing and a
second one.

Prints one JSON object; the second window stays open for the test to ask the X server."""
import json
import sys
import time

import pyatspi

from atspi_keys import application, key_named, press, wait


def main():
    report = {}
    app = wait(application, 30)
    if app is None:
        print(json.dumps(report))
        return 1
    if wait(lambda: key_named(app, "ABOUT"), 3) is None:
        press(wait(lambda: key_named(app, "DISPLAY"), 15))
    # Twice: each showing is a window of its own, placed anew.
    report["openings"] = []
    for opening in range(2):
        press(wait(lambda: key_named(app, "ABOUT")))
        dialog = wait(lambda: next((app.getChildAtIndex(i) for i in range(app.childCount)
                                    if app.getChildAtIndex(i).getRole() == pyatspi.ROLE_DIALOG),
                                   None))
        close = wait(lambda: key_named(app, "CLOSE"))
        if dialog is None or close is None:
            break
        # The window manager has placed the window by the time it is drawn; give it that time.
        time.sleep(1)
        place = {}
        for name, node in (("window", dialog), ("close", close)):
            extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            place[name] = [extents.x, extents.y, extents.width, extents.height]
        report["openings"].append(place)
        if opening == 0:
            press(close)
            wait(lambda: key_named(app, "CLOSE") is None, 5)
    print(json.dumps(report))
    return 0


if __name__ == "__main__":
    sys.exit(main())
