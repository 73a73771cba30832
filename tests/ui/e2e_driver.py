#!/usr/bin/python3
"""Plays the start of a hand on the real program as a person with a screen reader would: keys
go in through the X server (xdotool), and what the window shows is read from its
accessibility tree (AT-SPI). Every step waits for the state it expects, never for a fixed
time, so a slow machine only makes the run slower.

Usage: e2e_driver.py [--resumed] SCREENSHOT WINDOW
(WINDOW: the table's X window id, given the keyboard focus before each key meant for it: without
a window manager nobody gives it back when a message box closes.)
Opens File > Statistics and waits for its window (a part the program loads from beside itself
when first asked for), starts a game with Enter, answers each message box, saves SCREENSHOT once the person's bid
panel is on show and checks that every object on show in the table has a name, passes (P, Enter), answers the messages up to a state where the game waits
for the person (the trump panel or the person's turn), then chooses File > Exit and answers
"Do You Want to Close?" with Yes. Exit code 0 when every step came; 1 with the step that did
not, and the window's tree as read then.
With --resumed, the program was started again after that close: the hand comes back where it
was closed (the trump panel or the person's turn, no "Start Game", no word of a saved game that
could not be read); SCREENSHOT is saved then, and the program is closed again the same way.
"""
import subprocess
import sys
import time

import pyatspi

APP = "varnel"
TITLE = "5 POINT VARNEL"
CLOSE_QUESTION = "Do You Want to Close?"
STATISTICS = "Statistics"  # the statistics window's name for a screen reader
UNREADABLE = "The saved game could not be read: a new game begins."


class Failed(Exception):
    pass


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # a node that went away while it was read
        return False


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def nodes(node, keep=lambda n: True):
    """Every node under `node` on show (the node itself included) that `keep` accepts."""
    found = []
    stack = [node]
    while stack:
        n = stack.pop()
        if n is None or not showing(n):
            continue
        if keep(n):
            found.append(n)
        stack.extend(reversed(children(n)))
    return found


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == APP:
            return app
    return None


def windows():
    """The program's windows on show: the table first, then any message box."""
    app = application()
    if app is None:
        return []
    return [w for w in children(app) if w is not None and showing(w)]


def table():
    """The table window: the one that shows the score column."""
    for w in windows():
        if w.name == TITLE and nodes(w, lambda n: n.getRoleName() == "label"
                                     and n.name == "Scores"):
            return w
    return None


def box_text():
    """The text of the message box on show, or None."""
    for w in windows():
        if w.getRoleName() in ("dialog", "alert") or (w.name == TITLE and w != table()):
            labels = [n.name for n in nodes(w, lambda n: n.getRoleName() == "label") if n.name]
            if labels:
                return " ".join(labels)
    return None


def named(role, name):
    t = table()
    return t is not None and bool(nodes(t, lambda n: n.getRoleName() == role and n.name == name))


def bid_panel():
    return named("label", "Player 4 Bid")


def trump_panel():
    return named("label", "Player # 4 Won the Bid Select Trump!")


def persons_turn():
    """Player 4's name plate is marked as the seat to act while the table is in play."""
    t = table()
    if t is None:
        return False
    plates = nodes(t, lambda n: n.getRoleName() == "label" and n.description == "to act")
    cards = nodes(t, lambda n: n.getRoleName() == "push button" and "your card" in n.name)
    return bool(cards) and any(p.name.endswith("your seat") for p in plates) \
        and not bid_panel() and not trump_panel() and box_text() is None


def nameless():
    """The objects on show in the table window that a screen reader meets without a name."""
    t = table()
    if t is None:
        return ["(no table window)"]
    return [f"{n.getRoleName()} | {n.description!r}"
            for n in nodes(t, lambda n: not (n.name or "").strip())]


def dump():
    lines = []
    for w in windows():
        for n in nodes(w):
            lines.append(f"  {n.getRoleName()} | {n.name!r} | {n.description!r}")
    return "\n".join(lines) or "  (no window of the program on show)"


def wait_for(what, condition, seconds):
    """Waits until `condition()` holds, reading the tree again after each look."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise Failed(f"no {what} within {seconds} s")


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def table_key(window, *names):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    key(*names)


def answer_boxes_until(what, condition, seconds, answered):
    """Answers every message box with Enter until `condition()` holds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        text = box_text()
        if text is not None:
            answered.append(text)
            key("Return")
            wait_for(f"the box \"{text}\" to close", lambda: box_text() != text, 10)
            continue
        time.sleep(0.05)
    raise Failed(f"no {what} within {seconds} s (boxes answered: {answered})")


def close_with_yes(window, answered):
    table_key(window, "alt+f", "e")  # "&Exit"
    # A box already on its way is answered first; the question then comes.
    answer_boxes_until("question \"Do You Want to Close?\"",
                       lambda: box_text() == CLOSE_QUESTION, 20, answered)
    key("y")  # "&Yes" (No is the default)


def resumed(screenshot, window):
    answered = []
    try:
        wait_for("window \"5 POINT VARNEL\" in the accessibility tree", table, 30)
        answer_boxes_until("trump panel or the person's turn, taken up",
                           lambda: trump_panel() or persons_turn(), 30, answered)
        if named("push button", "Start Game"):
            raise Failed("\"Start Game\" on show: the hand was not taken up")
        if named("label", UNREADABLE):
            raise Failed("the saved game was refused")
        subprocess.run(["scrot", "--overwrite", screenshot], check=True)
        close_with_yes(window, answered)
        print(f"taken up; boxes answered: {answered}")
        return 0
    except (Failed, subprocess.CalledProcessError) as e:
        print(f"FAIL: {e}\n{dump()}")
        return 1


def main():
    if sys.argv[1] == "--resumed":
        return resumed(sys.argv[2], sys.argv[3])
    screenshot, window = sys.argv[1], sys.argv[2]
    answered = []
    try:
        wait_for("window \"5 POINT VARNEL\" in the accessibility tree", table, 30)
        wait_for("\"Start Game\" button", lambda: named("push button", "Start Game"), 10)
        # File > Statistics: its window is a part the program loads from beside itself.
        table_key(window, "alt+f", "s")  # "&Statistics"
        wait_for(f"window \"{STATISTICS}\"",
                 lambda: any(w.name == STATISTICS for w in windows()), 30)
        table_key(window, "Return")  # "Start Game"
        answer_boxes_until("bid panel", bid_panel, 60, answered)
        subprocess.run(["scrot", "--overwrite", screenshot], check=True)
        missing = nameless()
        if missing:
            raise Failed("objects on show without a name at the bid panel: " + ", ".join(missing))
        table_key(window, "p", "Return")  # Pass (a hand worth nothing has no bid selected to accept)
        wait_for("bid panel to close", lambda: not bid_panel(), 10)
        answer_boxes_until("trump panel or the person's turn",
                           lambda: trump_panel() or persons_turn(), 60, answered)
        close_with_yes(window, answered)
        print(f"boxes answered: {answered}")
        return 0
    except (Failed, subprocess.CalledProcessError) as e:
        print(f"FAIL: {e}\n{dump()}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
