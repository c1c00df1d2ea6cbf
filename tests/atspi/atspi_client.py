#!/usr/bin/python3
"""Reads Stabplot's main window the way a screen reader does, through AT-SPI.

The checks: the window and its controls (roles, names, descriptions, their order); the
chart of B(10; 0.5) drawn by pressing "Zeichne", with the picture's new name and
description and the events that announce them; then the information dialog, the dialog
that refuses n and the error box of a p that is no number, each read and closed by its
"OK". Fields are typed into through the editable text interface, buttons pressed through
the action interface.

    atspi_client.py --present PID   exit 0 once the program's window is in the tree
    atspi_client.py --list          print every application in the tree
    atspi_client.py --pid PID       the checks (PID picks the program when given)

Runs with Debian's /usr/bin/python3 and its python3-pyatspi. The checks print one line
each; then the whole tree of the program's window is printed with roles and names. Any
failure makes the exit status 1.
"""

import argparse
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

import pyatspi  # noqa: E402

CAPTION = "Stabdiagramme für Binomialverteilungen"
PROGRAM = "stabplot"

N_DESCRIPTION = "ganze Zahl von 3 bis 100"
# The range of p is written with the decimal separator of the system's settings, which the
# program follows; the description tells the client which one that is.
P_DESCRIPTIONS = {separator: f"Dezimalzahl über 0{separator}01 und unter 1"
                  for separator in (",", ".")}

EDIT_ROLES = {pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT}
BUTTON_ROLES = {pyatspi.ROLE_PUSH_BUTTON}
PICTURE_ROLES = {pyatspi.ROLE_IMAGE, pyatspi.ROLE_CHART}
PRESS_ACTIONS = ("press", "click")

# How long the picture may take to be drawn and renamed after the press.
DRAW_WAIT_SECONDS = 5.0
MAX_DEPTH = 16
MAX_NODES = 1000


# ----------------------------------------------------------------------------------------
# Reading accessibles. Every call is a D-Bus round trip that may fail when an object goes
# away; a failed read shows up in the output instead of ending the run.

def safe(read, default):
    try:
        return read()
    except Exception:  # GLib.Error, LookupError from gone objects, ...
        return default


def name_of(acc):
    return safe(lambda: acc.name or "", "")


def description_of(acc):
    return safe(lambda: acc.description or "", "")


def role_of(acc):
    return safe(lambda: acc.getRole(), pyatspi.ROLE_INVALID)


def role_name_of(acc):
    return safe(lambda: acc.getRoleName(), "?")


def children_of(acc):
    count = safe(lambda: acc.childCount, 0)
    result = []
    for index in range(count):
        child = safe(lambda: acc.getChildAtIndex(index), None)
        if child is not None:
            result.append(child)
    return result


def text_of(acc):
    def read():
        text = acc.queryText()
        return text.getText(0, -1)
    return safe(read, None)


def action_names(acc):
    def read():
        action = acc.queryAction()
        return [action.getName(i) for i in range(action.nActions)]
    return safe(read, [])


def extents_of(acc):
    def read():
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.x, box.y, box.width, box.height)
    return safe(read, None)


def showing(acc):
    return safe(lambda: acc.getState().contains(pyatspi.STATE_SHOWING), False) is True


class Node:
    """One accessible as found by the walk: its place in the tree and what it said."""

    def __init__(self, acc, path, parent):
        self.acc = acc
        self.path = path  # child indices from the main window down
        self.parent = parent
        self.role = role_of(acc)
        self.role_name = role_name_of(acc)
        self.name = name_of(acc)
        self.description = description_of(acc)

    def label(self):
        return f"{self.role_name} {self.name!r}"


def walk(root):
    """Depth first, each parent before its children, children in their index order."""
    nodes = []

    def visit(acc, path, parent, depth):
        if len(nodes) >= MAX_NODES:
            return
        node = Node(acc, path, parent)
        nodes.append(node)
        if depth < MAX_DEPTH:
            for index, child in enumerate(children_of(acc)):
                visit(child, path + [index], node, depth + 1)

    visit(root, [], None, 0)
    return nodes


def dump(root, out=sys.stdout, indent="  "):
    def visit(acc, depth):
        line = f"{indent * depth}[{role_name_of(acc)}] name={name_of(acc)!r}"
        description = description_of(acc)
        if description:
            line += f" description={description!r}"
        text = text_of(acc)
        if text is not None and role_of(acc) in EDIT_ROLES:
            line += f" text={text!r}"
        actions = action_names(acc)
        if actions:
            line += f" actions={actions}"
        extents = extents_of(acc) if role_of(acc) != pyatspi.ROLE_APPLICATION else None
        if extents:
            line += " at {}x{}+{}+{}".format(extents[2], extents[3], extents[0], extents[1])
        print(line, file=out)
        if depth < MAX_DEPTH:
            for child in children_of(acc):
                visit(child, depth + 1)

    visit(root, 0)


# ----------------------------------------------------------------------------------------
# Finding the program.

def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    return children_of(desktop)


def pid_of(acc):
    return safe(lambda: acc.get_process_id(), -1)


def find_application(pid=None):
    """The program: by its process when given, else by its name or its window's caption."""
    apps = applications()
    if pid is not None:
        for app in apps:
            if pid_of(app) == pid:
                return app
    for app in apps:
        if name_of(app).lower() == PROGRAM:
            return app
    for app in apps:
        if any(name_of(window) == CAPTION for window in children_of(app)):
            return app
    return None


def find_main_window(app):
    windows = children_of(app)
    for window in windows:
        if name_of(window) == CAPTION:
            return window
    for window in windows:
        if role_of(window) == pyatspi.ROLE_FRAME:
            return window
    return windows[0] if windows else None


def list_applications():
    apps = applications()
    print(f"{len(apps)} application(s) on the accessibility bus:")
    for app in apps:
        print(f"- {name_of(app)!r} (pid {pid_of(app)}, "
              f"toolkit {safe(lambda: app.toolkitName, '?')!r})")
        dump(app, indent="    ")


def present(pid):
    """True once the program is registered and its window has its controls."""
    app = find_application(pid)
    if app is None:
        return False
    window = find_main_window(app)
    return window is not None and showing(window) and bool(children_of(window))


# ----------------------------------------------------------------------------------------
# The checks.

class Checks:
    def __init__(self):
        self.failures = []

    def check(self, ok, what, seen=None):
        line = ("PASS  " if ok else "FAIL  ") + what
        if not ok and seen is not None:
            line += f"\n        seen: {seen}"
        print(line, flush=True)
        if not ok:
            self.failures.append(what)
        return ok

    def info(self, what):
        print("INFO  " + what, flush=True)


class PropertyWatch:
    """Collects the name- and description-change events that reach this client: how the
    program announces what changed to a reader who is not looking at it."""

    EVENTS = {"name": "object:property-change:accessible-name",
              "description": "object:property-change:accessible-description"}

    def __init__(self):
        self.seen = []  # (what changed, the source's role, its role's name, its name)
        self.registered = []
        for event_name in self.EVENTS.values():
            try:
                pyatspi.Registry.registerEventListener(self.on_event, event_name)
                self.registered.append(event_name)
            except Exception as error:
                print(f"INFO  cannot listen for {event_name}: {error}")

    def on_event(self, event):
        what = next((k for k, v in self.EVENTS.items() if event.type == v), event.type)
        self.seen.append((what, role_of(event.source), role_name_of(event.source),
                          name_of(event.source)))

    def announced(self, what, role, name):
        return any(w == what and r == role and n == name for w, r, _, n in self.seen)

    def summary(self):
        return [f"{w} of {role_name} {n!r}" for w, _, role_name, n in self.seen] or "none"

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def close(self):
        for event_name in self.registered:
            safe(lambda: pyatspi.Registry.deregisterEventListener(self.on_event, event_name), None)
        self.registered = []


def picture_name_before_drawing_ok(name):
    lowered = name.lower()
    says_none = "kein" in lowered or lowered.startswith("stabdiagramm")
    return says_none and "B(" not in name


def expected_chart_name(separator):
    return f"Stabdiagramm der Binomialverteilung B(10; 0{separator}5)"


def find_picture(nodes):
    for node in nodes:
        if node.role in PICTURE_ROLES:
            return node, True
    # None of the picture roles: the biggest plain area without children stands in, so
    # that the press can still be watched.
    plain = [n for n in nodes[1:]
             if n.role not in EDIT_ROLES | BUTTON_ROLES
             and n.role not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_FRAME)
             and not safe(lambda: n.acc.childCount, 0)]
    best, best_area = None, -1
    for node in plain:
        extents = extents_of(node.acc)
        area = extents[2] * extents[3] if extents else 0
        if area > best_area:
            best, best_area = node, area
    return best, False


def press(acc):
    """Presses through the action interface; returns the action's name or None."""
    try:
        action = acc.queryAction()
    except Exception as error:
        print(f"        no action interface: {error}")
        return None
    for index in range(action.nActions):
        name = action.getName(index)
        if name.lower() in PRESS_ACTIONS:
            if action.doAction(index):
                return name
            print(f"        the action {name!r} reported failure")
            return None
    print(f"        actions offered: {[action.getName(i) for i in range(action.nActions)]}")
    return None


def run_checks(pid):
    checks = Checks()
    app = find_application(pid)
    if not checks.check(app is not None, "the program is in the desktop's accessible tree",
                        [name_of(a) for a in applications()]):
        list_applications()
        return 1
    checks.info(f"application {name_of(app)!r}, pid {pid_of(app)}, toolkit "
                f"{safe(lambda: app.toolkitName, '?')} {safe(lambda: app.toolkitVersion, '')}")

    window = find_main_window(app)
    if not checks.check(window is not None, "the program has a window",
                        f"{len(children_of(app))} children"):
        return finish(checks, app)

    # The main window: a frame with the caption as its name.
    win = Node(window, [], None)
    checks.check(win.role == pyatspi.ROLE_FRAME, "the main window has the role frame",
                 win.role_name)
    checks.check(win.name == CAPTION, f"the main window is named {CAPTION!r}", repr(win.name))
    checks.check("Stabdiagramm" in win.description and "Binomialverteilung" in win.description,
                 "the main window's description says what the program draws",
                 repr(win.description))

    nodes = walk(window)

    # The controls in the order a reader walks the tree: n, p, then the three buttons.
    expected = [("edit", "n"), ("edit", "p"), ("push button", "Zeichne"),
                ("push button", "Schließen"), ("push button", "Info")]
    controls = [n for n in nodes if n.role in EDIT_ROLES | BUTTON_ROLES]
    seen = [("edit" if n.role in EDIT_ROLES else "push button", n.name) for n in controls]
    checks.check(seen == expected,
                 "the controls in tree order: " + ", ".join(f"{k} {v!r}" for k, v in expected),
                 ", ".join(f"{k} {v!r}" for k, v in seen) or "no edits or push buttons")
    checks.check(not any("&" in n.name for n in controls),
                 "no control's name holds the accelerator mark '&'",
                 [n.name for n in controls if "&" in n.name])

    edits = [n for n in controls if n.role in EDIT_ROLES]
    edit_n = next((n for n in edits if n.name == "n"), edits[0] if edits else None)
    edit_p = next((n for n in edits if n.name == "p"), edits[1] if len(edits) > 1 else None)
    checks.check(edit_n is not None and edit_n.description == N_DESCRIPTION,
                 f"the edit 'n' is described as {N_DESCRIPTION!r}",
                 "no such edit" if edit_n is None else repr(edit_n.description))
    separator = next((sep for sep, text in P_DESCRIPTIONS.items()
                      if edit_p is not None and edit_p.description == text), None)
    checks.check(separator is not None,
                 "the edit 'p' is described as " + " or ".join(map(repr, P_DESCRIPTIONS.values())),
                 "no such edit" if edit_p is None else repr(edit_p.description))

    buttons = {n.name.replace("&", ""): n for n in controls if n.role in BUTTON_ROLES}
    wanted = [edit_n, edit_p] + [buttons.get(b) for b in ("Zeichne", "Schließen", "Info")]
    parents = {tuple(n.parent.path) if n and n.parent else None for n in wanted}
    checks.check(None not in parents and len(parents) == 1,
                 "n, p, Zeichne, Schließen and Info have one common parent",
                 "; ".join(f"{n.label()} under {n.parent.label() if n.parent else None} "
                           f"at {n.path}" if n else "missing" for n in wanted))

    # The picture area before the first chart.
    picture, has_picture_role = find_picture(nodes)
    checks.check(has_picture_role, "the picture area has the role image or chart",
                 "no such role in the tree" + (f"; standing in: {picture.label()} at "
                                               f"{extents_of(picture.acc)}" if picture else ""))
    before = name_of(picture.acc) if picture else ""
    checks.check(picture is not None and picture_name_before_drawing_ok(before),
                 "before drawing, the picture's name says that no chart is drawn yet",
                 repr(before))

    # The chart of B(10; 0.5) with the program's separator: p is typed anew through the
    # editable text interface where the field holds another text (a preset written with the
    # other separator would end the press in an error box).
    separator = separator or ","
    n_text = text_of(edit_n.acc) if edit_n else None
    p_text = text_of(edit_p.acc) if edit_p else None
    wanted_p = f"0{separator}5"
    checks.info(f"decimal separator {separator!r}; the fields hold n {n_text!r}, p {p_text!r}")
    checks.check(n_text == "10", "the edit 'n' holds 10", repr(n_text))
    if edit_p is not None and p_text != wanted_p:
        typed = safe(lambda: edit_p.acc.queryEditableText().setTextContents(wanted_p), False)
        p_text = text_of(edit_p.acc)
        checks.check(typed and p_text == wanted_p,
                     f"{wanted_p!r} typed into the edit 'p' through its editable text interface",
                     repr(p_text))

    # Press "Zeichne" through the action interface.
    watch = PropertyWatch()
    watch.pump()
    zeichne = buttons.get("Zeichne")
    if not checks.check(zeichne is not None, "a push button named 'Zeichne' is there",
                        [n.name for n in controls if n.role in BUTTON_ROLES]):
        watch.close()
        return finish(checks, window)
    pressed = press(zeichne.acc)
    checks.check(pressed is not None, "'Zeichne' pressed through its action interface",
                 action_names(zeichne.acc))

    expected_name = expected_chart_name(separator)
    after = before

    def announced():
        return (watch.announced("name", picture.role, expected_name)
                and watch.announced("description", picture.role, expected_name))

    if picture is not None and pressed is not None:
        deadline = time.monotonic() + DRAW_WAIT_SECONDS
        while True:
            watch.pump()
            after = name_of(picture.acc)
            if (after == expected_name and announced()) or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        watch.pump()
    watch.close()
    # A window besides the main one after the press is most likely an error message.
    for other in children_of(app):
        if other != window and name_of(other) != CAPTION and showing(other):
            texts = [n.name for n in walk(other) if n.name]
            checks.info(f"another window is open: [{role_name_of(other)}] {texts}")
    checks.check(after == expected_name, f"after drawing, the picture is named {expected_name!r}",
                 f"{after!r} (before: {before!r})")
    after_description = description_of(picture.acc) if picture else ""
    checks.check(after_description.startswith("Balken für k = 0 bis 10. ")
                 and f"P(X = 5) = 0{separator}2461" in after_description,
                 "after drawing, the picture's description gives the bars and the largest "
                 "probability", repr(after_description))
    checks.check(picture is not None and watch.announced("name", picture.role, expected_name),
                 "the change of the picture's name was announced (a name-change event)",
                 watch.summary())
    checks.check(picture is not None
                 and watch.announced("description", picture.role, expected_name),
                 "the change of the picture's description was announced (a description-change "
                 "event)", watch.summary())

    # The keyboard reaches the picture: it takes the focus, and its menu opens through the
    # action interface as through the context-menu key.
    focusable = picture is not None and safe(
        lambda: picture.acc.getState().contains(pyatspi.STATE_FOCUSABLE), False) is True
    checks.check(focusable, "the picture area is focusable",
                 safe(lambda: [pyatspi.stateToString(s) for s in picture.acc.getState().getStates()],
                      []) if picture else "no picture")
    picture_actions = action_names(picture.acc) if picture else []
    checks.check(any(name.lower().replace(" ", "") == "showmenu" for name in picture_actions),
                 "the picture area offers to show its menu", picture_actions)

    check_dialogs(checks, app, buttons, edit_n, edit_p, separator)
    return finish(checks, window)


ERROR_BOX_CAPTION = "Stabdiagramm für Binomialverteilungen"
INFO_TEXTS = ["Stabplot", "Version 1.0a", "Copyright © 2026 die Stabplot-Entwickler",
              "stabplot.example.org", "EMail: kontakt@example.org"]
DIALOG_WAIT_SECONDS = 5.0


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.05)


def set_text(acc, text):
    return bool(safe(lambda: acc.queryEditableText().setTextContents(text), False)) and \
        text_of(acc) == text


def check_dialog(checks, app, button, caption, role, role_name, texts, description=None):
    """Pressing the button opens a window named caption, which a reader meets with the role
    and the texts (its labels, in reading order; with description, also as the window's
    description); its "OK" closes it."""
    if not checks.check(button is not None and press(button.acc) is not None,
                        f"{button.name if button else '?'!r} pressed for the window {caption!r}"):
        return

    def shown():
        return next((w for w in children_of(app) if name_of(w) == caption and showing(w)), None)

    window = wait_for(shown, DIALOG_WAIT_SECONDS)
    if not checks.check(window is not None, f"a window named {caption!r} appears",
                        [f"[{role_name_of(w)}] {name_of(w)!r}" for w in children_of(app)]):
        return
    checks.check(role_of(window) == role,
                 f"the window {caption!r} has the role {role_name}",
                 role_name_of(window))
    if description is not None:
        checks.check(description_of(window) == description,
                     f"the window {caption!r} is described by its text {description!r}",
                     repr(description_of(window)))
    nodes = walk(window)
    labels = [n.name for n in nodes if n.role == pyatspi.ROLE_LABEL and n.name]
    checks.check(labels == texts, f"the texts of {caption!r} in reading order: {texts}", labels)
    images = [n.name for n in nodes if n.role == pyatspi.ROLE_IMAGE]
    checks.check(all(images), f"every picture of {caption!r} is named", images)
    ok = next((n for n in nodes if n.role in BUTTON_ROLES and n.name == "OK"), None)
    closed = (ok is not None and press(ok.acc) is not None
              and wait_for(lambda: shown() is None, DIALOG_WAIT_SECONDS))
    checks.check(closed, f"the 'OK' of {caption!r} pressed through its action interface closes it")
    if not closed:
        dump(window)


def check_dialogs(checks, app, buttons, edit_n, edit_p, separator):
    """The information dialog, the dialog that refuses n and the error box of a p that is
    no number."""
    check_dialog(checks, app, buttons.get("Info"), "Info", pyatspi.ROLE_DIALOG, "dialog",
                 INFO_TEXTS)
    zeichne = buttons.get("Zeichne")
    if edit_n is None or edit_p is None or zeichne is None:
        checks.check(False, "the fields and 'Zeichne' for the error messages are there")
        return
    checks.check(set_text(edit_n.acc, "2"), "'2' typed into the edit 'n'", text_of(edit_n.acc))
    check_dialog(checks, app, zeichne, "Fehler in den Daten", pyatspi.ROLE_DIALOG, "dialog",
                 ["FEHLER: Falscher n-Bereich",
                  "Der Datenbereich von n muss zwischen 3 und 100 liegen!"])
    checks.check(set_text(edit_n.acc, "10") and set_text(edit_p.acc, "x"),
                 "'10' and 'x' typed into the edits 'n' and 'p'",
                 (text_of(edit_n.acc), text_of(edit_p.acc)))
    message = "'x' ist kein gültiger Gleitkommawert."
    check_dialog(checks, app, zeichne, ERROR_BOX_CAPTION, pyatspi.ROLE_ALERT, "alert",
                 [message],
                 description=message)


def finish(checks, root):
    if not checks.failures:
        print("All accessibility checks passed. The accessible tree of the program's window:")
        dump(root)
        return 0
    print(f"\n{len(checks.failures)} check(s) failed:")
    for what in checks.failures:
        print(f"  - {what}")
    print("\nThe accessible tree of the program's window as it is now:")
    dump(root)
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--present", type=int, metavar="PID")
    group.add_argument("--list", action="store_true")
    parser.add_argument("--pid", type=int)
    args = parser.parse_args()
    if args.list:
        list_applications()
        return 0
    if args.present is not None:
        return 0 if present(args.present) else 1
    return run_checks(args.pid)


if __name__ == "__main__":
    sys.exit(main())
