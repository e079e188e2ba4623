#!/usr/bin/env python3
"""Plays the user and the window manager of orvek-setup on the X display $DISPLAY.

  x11_desktop.py install TARGET WINE     the install run, with input given during the copy and
                                         during the record's Wine call (see install())
  x11_desktop.py measure DONE            an install run left alone, with the window pinged back to
                                         back until the file DONE exists; prints the longest time
                                         between two answers, in seconds
  x11_desktop.py second                  a second installer's box, closed as a user would
  x11_desktop.py close                   the close button of the installer's window
  x11_desktop.py no_medium               with no medium anywhere: the window, "開始安裝" and the
                                         box telling where the installer looked, closed with the
                                         folder chooser after it (see no_medium())

Each waits a generous time for what it expects and exits non-zero, saying why, when it does not
come. Needs python3-xlib."""

import os
import select
import sys
import time

from Xlib import X, display, error, protocol
from Xlib.ext import xtest

TITLE = "Orvek Windows 95安裝程式"
PATIENCE = 60  # seconds; only a hung or silent installer ever waits this long
WINE_HELD = 3  # seconds the record's Wine call is held before it may end


class Desktop:
    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root
        # Where a window's answers to the window manager's pings arrive (Qt sends them to the
        # root window for structure and substructure listeners).
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.timestamp = 1

    def atom(self, name):
        return self.d.intern_atom(name)

    def windows_named(self, title):
        found = []
        for window in self.root.query_tree().children:
            try:
                prop = window.get_full_property(self.atom("_NET_WM_NAME"), 0)
                name = prop.value.decode("utf-8", "replace") if prop else ""
                viewable = window.get_attributes().map_state == X.IsViewable
            except error.BadWindow:  # gone since the tree was read (a box just closed)
                continue
            if name == title and viewable:
                found.append(window)
        return found

    def wait_for(self, what, test, seconds=PATIENCE):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            result = test()
            if result:
                return result
            time.sleep(0.05)
        sys.exit(f"FAIL: no {what} after {seconds} s")

    def window(self, title):
        return self.wait_for(f'window "{title}"', lambda: self.windows_named(title))[0]

    def click(self, window, x, y):
        spot = self.root.translate_coords(window, x, y)
        xtest.fake_input(self.d, X.MotionNotify, x=spot.x, y=spot.y)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()

    def corner(self, window):
        """The pixels of the window's top left corner, where each screen shows its own
        background."""
        return window.get_image(0, 0, 16, 16, X.ZPixmap, 0xffffffff).data

    def protocol_message(self, window, name):
        self.timestamp += 1
        data = [self.atom(name), self.timestamp, window.id, 0, 0]
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom("WM_PROTOCOLS"), data=(32, data))
        window.send_event(event, event_mask=X.NoEventMask)
        self.d.flush()
        return self.timestamp

    def close(self, window):
        self.protocol_message(window, "WM_DELETE_WINDOW")

    def ping(self, window, seconds=PATIENCE):
        """True when the window answers _NET_WM_PING within the time."""
        stamp = self.protocol_message(window, "_NET_WM_PING")
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while self.d.pending_events():
                event = self.d.next_event()
                if (event.type == X.ClientMessage and event.window.id == self.root.id and
                        list(event.data[1])[:3] == [self.atom("_NET_WM_PING"), stamp, window.id]):
                    return True
            select.select([self.d.fileno()], [], [], 0.1)
        return False


def buttons(desktop, window):
    """The spots of the welcome screen's "開始安裝" and of the bottom right button of every
    other screen (the options screen's "確     定", the keyboard screen's "存  檔")."""
    geometry = window.get_geometry()
    width, height = geometry.width, geometry.height
    start = (width - 92 - 160 + 46, height - 5 * 25 + 12)
    right = (width - 57 - 160 + 28, height - 5 * 25 - 30 + 12)
    return start, right


class PingLog:
    """Pings one window back to back and keeps the longest time between two answers."""

    def __init__(self, desktop, window):
        self.desktop = desktop
        self.window = window
        self.last = None
        self.longest = 0.0

    def ping(self):
        if not self.desktop.ping(self.window):
            return False
        now = time.monotonic()
        if self.last is not None:
            self.longest = max(self.longest, now - self.last)
        self.last = now
        return True

    def until(self, what, done, seconds=PATIENCE):
        end = time.monotonic() + seconds
        while not done():
            if time.monotonic() > end:
                sys.exit(f"FAIL: no {what} after {seconds} s")
            if not self.ping():
                sys.exit(f"FAIL: no answer to the window manager's ping while waiting for {what}")


def settled_corner(desktop, window):
    """The window's corner once it has been painted: unchanged for half a second. A window is
    mapped, and answers pings, before its first paint has reached the display; a corner read
    then would make any later paint look like the next screen."""
    last = None
    since = time.monotonic()

    def settled():
        nonlocal last, since
        now = desktop.corner(window)
        if now != last:
            last, since = now, time.monotonic()
            return None
        return now if time.monotonic() - since >= 0.5 else None

    return desktop.wait_for("painted window", settled)


def start_install():
    """Opens the options screen and confirms the default install, with pings logged from the
    start; gives the desktop, the window, the ping log and the confirm button's place."""
    desktop = Desktop()
    window = desktop.window(TITLE)
    pings = PingLog(desktop, window)
    if not pings.ping():
        sys.exit("FAIL: the installer does not answer before the run")
    start, confirm = buttons(desktop, window)
    welcome = settled_corner(desktop, window)
    desktop.click(window, *start)
    # A click given while "開始安裝" looks for the medium is dropped, as one during the copy.
    pings.until("options screen", lambda: desktop.corner(window) != welcome)
    desktop.click(window, *confirm)
    return desktop, window, pings, confirm


def install(target, wine):
    """WINE is the folder of the fake `wine` on the installer's PATH: a call creates "running"
    there, waits until the file "release" exists, takes a few more seconds, removes "running"
    and, for "reg import FILE", leaves FILE as "imported.reg"."""
    running, release, imported = (os.path.join(wine, name)
                                  for name in ("running", "release", "imported.reg"))
    desktop, window, pings, confirm = start_install()
    pings.until("copy", lambda: os.path.isdir(target) and os.listdir(target))

    # A second click on the confirm button and the window's close button during the copy.
    desktop.click(window, *confirm)
    desktop.close(window)
    if not pings.ping():
        sys.exit("FAIL: no answer to the window manager's ping during the copy")
    if os.path.exists(running) or os.path.exists(imported):
        sys.exit("FAIL: the window answered only after the copy")
    print("ok   the window answered the ping during the copy")

    # The same during the record's Wine call, which cannot end before it is let go.
    pings.until("Wine call", lambda: os.path.exists(running))
    desktop.click(window, *confirm)
    desktop.close(window)
    held = time.monotonic() + WINE_HELD
    pings.until("end of the held Wine call", lambda: time.monotonic() > held)
    if not os.path.exists(running):
        sys.exit("FAIL: the Wine call ended before it was let go")
    print(f"ok   the window answered the ping during the Wine call, held {WINE_HELD} s")
    open(release, "w").close()

    pings.until("install record", lambda: os.path.exists(imported))
    # Answered in turn, so everything given before it has been handled.
    if not pings.ping():
        sys.exit("FAIL: no answer after the run")
    if not desktop.windows_named(TITLE):
        sys.exit("FAIL: the installer's window closed")
    print("ok   the window is still open after the run")
    print(f"longest time between answers to back-to-back pings: {pings.longest:.3f} s")


def measure(done):
    desktop, window, pings, confirm = start_install()
    pings.until("install record", lambda: os.path.exists(done), seconds=300)
    if not pings.ping():
        sys.exit("FAIL: no answer after the run")
    print(f"{pings.longest:.3f}")


def second():
    desktop = Desktop()
    box = desktop.window("Error")
    if len(desktop.windows_named(TITLE)) != 1:
        sys.exit("FAIL: the second installer opened a window of its own")
    desktop.close(box)
    print("ok   the second installer showed one error box")


def close():
    desktop = Desktop()
    desktop.close(desktop.window(TITLE))


def no_medium():
    """The window appears and answers; "開始安裝" searches for the medium, answering the window
    manager meanwhile, then shows the box telling where it looked (titled as the window); the
    box and the folder chooser after it are closed as a user would."""
    began = time.monotonic()
    desktop = Desktop()
    window = desktop.window(TITLE)
    print(f"ok   the window appeared {time.monotonic() - began:.1f} s after the helper started")
    if not desktop.ping(window):
        sys.exit("FAIL: the window does not answer the window manager's ping")
    start, _ = buttons(desktop, window)
    desktop.click(window, *start)
    clicked = time.monotonic()

    def boxes():
        return [w for w in desktop.windows_named(TITLE) if w.id != window.id]

    # A mount that never answers holds the search for its whole bound, far longer than an
    # answer takes.
    if not desktop.ping(window):
        sys.exit("FAIL: no answer to the window manager's ping during the search")
    if boxes():
        sys.exit("FAIL: the window answered the ping only once the search was over")
    print("ok   the window answered the window manager's ping during the search")
    box = desktop.wait_for("box telling where the installer looked", boxes)[0]
    print(f"ok   開始安裝 answered with its box {time.monotonic() - clicked:.1f} s after the click")
    desktop.close(box)
    desktop.close(desktop.window("請選擇遊戲光碟上的 VOK.EXE 或光碟映像檔"))
    # Answered in turn, so the chooser's close has been handled.
    if not desktop.ping(window):
        sys.exit("FAIL: no answer after the folder chooser closed")


if __name__ == "__main__":
    {"install": lambda: install(*sys.argv[2:4]), "measure": lambda: measure(sys.argv[2]),
     "second": second, "close": close, "no_medium": no_medium}[sys.argv[1]]()
