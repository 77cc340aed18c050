# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program's windows over AT-SPI as a screen reader does, and checks what
the pictures say against the draws the program was started with.

  accessibility_probe.py DRAWS_CSV [READY_FILE]

READY_FILE, when given, is created once the probe listens for the program's events.

Presses the program's buttons and menu items through their AT-SPI actions: the Frequency
Analyzer (its counts number by number, with and without the bonus numbers, and with "Show
What Chance Expects" the count chance expects and the numbers outside its band), then the
Frequency Chart's select-date calendar (the selected draw's date and numbers, before and
after "1 Draw Back"; its menu items read without the blanks that line them up), then the
Ticket Maker (its filters, and the tickets made), then Wheels (the pool and the guarantee,
told anew when another guarantee is chosen). Prints one line per fault and exits 1 when
there was any.
"""
import csv
import datetime
import re
import sys
import time

import gi
import gi.repository.GLib  # noqa: F401

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

faults = []


def fault(text):
    print("FAIL:", text)
    faults.append(text)


def words(text):
    return " ".join((text or "").split())


def find(node, wanted, depth=0):
    """The first accessible under `node` for which `wanted` holds, depth first."""
    if node is None or depth > 40:
        return None
    try:
        if wanted(node):
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), wanted, depth + 1)
            if found is not None:
                return found
    except gi.repository.GLib.Error:
        pass
    return None


def wait_for(what, attempts=100):
    for _ in range(attempts):
        found = what()
        if found is not None:
            return found
        time.sleep(0.1)
    return None


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "corvania":
            return app
    return None


def picture(app, title):
    """The picture of the window `title`: an image named after it."""
    return find(app, lambda n: n.get_role() == Atspi.Role.IMAGE and n.get_name() == title)


def menu_item(app, name):
    return find(app, lambda n: n.get_role() == Atspi.Role.MENU_ITEM and n.get_name() == name)


def choose(app, name):
    """Chooses the menu item `name`, as a screen reader's user does."""
    item = menu_item(app, name)
    if item is None:
        fault(f"no menu item '{name}'")
        return
    Atspi.Action.do_action(item, 0)


def menu_names(node, depth=0):
    """The names of the menu items under `node`."""
    names = []
    if node is None or depth > 40:
        return names
    try:
        if node.get_role() == Atspi.Role.MENU_ITEM:
            names.append(node.get_name() or "")
        for i in range(node.get_child_count()):
            names += menu_names(node.get_child_at_index(i), depth + 1)
    except gi.repository.GLib.Error:
        pass
    return names


def press(app, caption):
    button = find(app, lambda n: n.get_role() == Atspi.Role.PUSH_BUTTON
                  and words(n.get_name()) == caption)
    if button is None:
        fault(f"no button '{caption}'")
        return
    Atspi.Action.do_action(button, 0)


def description_of(app, title, unlike=None):
    """The description of the picture of `title`, once it differs from `unlike`."""
    def current():
        image = picture(app, title)
        if image is None:
            return None
        text = image.get_description()
        return text if text and text != unlike else None
    text = wait_for(current)
    if text is None:
        fault(f"no picture '{title}' with a description" + (" that changed" if unlike else ""))
    return text or ""


# Descriptions told as changed: a screen reader hears of a new picture without asking.
told = []


def on_description_changed(event):
    try:
        told.append((event.source.get_name(), event.source.get_description()))
    except gi.repository.GLib.Error:
        pass


listener = Atspi.EventListener.new(on_description_changed)
listener.register("object:property-change:accessible-description")
# The listener is known to the registry now. A program that starts after this learns of it
# when it first asks which events are wanted; one that starts at the same moment may miss it
# (Qt asks, then subscribes to later changes, with a gap between), as it would miss a screen
# reader started in the same instant. So the test starts the program only after this line.
if len(sys.argv) > 2:
    open(sys.argv[2], "w").close()


def expect_told(title, text):
    """That the description `text` of `title` was told as a change, within 15 s (a loaded machine is slow)."""
    context = gi.repository.GLib.MainContext.default()
    until = time.monotonic() + 15
    while (title, text) not in told and time.monotonic() < until:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)
    if (title, text) not in told:
        fault(f"the new description of '{title}' was not told as a change")


def counts_in(text):
    """The "n: count" pairs of a description, as a dict."""
    return {int(n): int(c) for n, c in re.findall(r"\b(\d+): (\d+)", text)}


draws = [row for row in csv.DictReader(open(sys.argv[1]))]
fields = ["n1", "n2", "n3", "n4", "n5", "n6", "bonus"]


def expected_counts(rows, with_bonus):
    counts = {n: 0 for n in range(1, 50)}
    for row in rows:
        for field in fields if with_bonus else fields[:6]:
            counts[int(row[field])] += 1
    return counts


def date_words(row):
    day = datetime.date.fromisoformat(row["date"])
    return f"{day:%A} {day:%B} {day.day}, {day.year}"


def numbers_words(row):
    return ", ".join(row[f] for f in fields[:6]) + f", bonus number {row['bonus']}"


app = wait_for(program)
if app is None:
    print("FAIL: the program is not on the accessibility bus")
    sys.exit(1)

# ---- A bar chart: the counts number by number ----
main = description_of(app, "Corvania Lottery Analyzer")
press(app, "Frequency Analyses")
text = description_of(app, "Frequency Analyzer")
if "Past 2 Years - 208 Draws, bonus numbers included" not in text:
    fault(f"the Frequency Analyzer does not name its period and bonus setting: {text[:80]}")
if counts_in(text) != expected_counts(draws[-208:], True):
    fault(f"the Frequency Analyzer's counts are not those of the last 208 draws: {text}")
press(app, "Bonus Numbers EXCLUDED")
changed = description_of(app, "Frequency Analyzer", unlike=text)
if "bonus numbers excluded" not in changed:
    fault(f"after EXCLUDED the description does not say so: {changed[:80]}")
if counts_in(changed) != expected_counts(draws[-208:], False):
    fault(f"after EXCLUDED the counts are not those of the main numbers: {changed}")
expect_told("Frequency Analyzer", changed)
choose(app, "Show What Chance Expects")
chance = description_of(app, "Frequency Analyzer", unlike=changed)
if not re.search(r"Chance expects [0-9.]+ times, its 95 % band [0-9.-]+ to [0-9.]+; ", chance):
    fault(f"with Show What Chance Expects the description does not tell its band: {chance}")
choose(app, "Show What Chance Expects")
press(app, "Exit")

# ---- The calendar: the selected draw's date and numbers ----
wait_for(lambda: None if picture(app, "Frequency Analyzer") else True)
press(app, "Frequency Chart")
text = description_of(app, "Frequency Chart - Select Date")
for row, what in ((draws[-1], "the newest draw"),):
    if date_words(row) not in text or numbers_words(row) not in text:
        fault(f"the calendar does not tell {what} ({date_words(row)}: {numbers_words(row)}): {text}")
press(app, "1 Draw Back")
changed = description_of(app, "Frequency Chart - Select Date", unlike=text)
row = draws[-2]
if date_words(row) not in changed or numbers_words(row) not in changed:
    fault(f"after 1 Draw Back the calendar does not tell the draw before "
          f"({date_words(row)}: {numbers_words(row)}): {changed}")
expect_told("Frequency Chart - Select Date", changed)
names = menu_names(app)
if "100 Draws" not in names:
    fault(f"the calendar's menu has no item '100 Draws': {names}")
for name in names:
    if name != " ".join(name.split()):
        fault(f"the menu item '{name}' is read with the blanks that line it up")
press(app, "Exit")

# ---- The Ticket Maker: the filters and what each removes, then the tickets ----
wait_for(lambda: None if picture(app, "Frequency Chart - Select Date") else True)
choose(app, "Ticket Maker")
text = description_of(app, "Ticket Maker")
if "Filters: Left Out: none, removes 0 tickets, leaves 100.00%;" not in text:
    fault(f"the Ticket Maker does not tell its filters: {text}")
press(app, "Make Tickets")
made = description_of(app, "Ticket Maker", unlike=text)
if not re.search(r"Your 5 tickets: ([0-9]+, ){5}[0-9]+;", made):
    fault(f"the Ticket Maker does not tell the tickets made: {made}")
press(app, "Exit")

# ---- Wheels: the pool and the guarantee, told anew when the guarantee changes ----
wait_for(lambda: None if picture(app, "Ticket Maker") else True)
choose(app, "Wheels")
text = description_of(app, "Wheels")
if "Pool: no numbers yet; guarantee 3 if 6." not in text:
    fault(f"Wheels does not tell its pool and guarantee: {text}")
choose(app, "4 if 6")
changed = description_of(app, "Wheels", unlike=text)
if "guarantee 4 if 6." not in changed:
    fault(f"after '4 if 6' Wheels does not tell the guarantee chosen: {changed}")
expect_told("Wheels", changed)
press(app, "Exit")

print("accessibility:", "FAILED" if faults else "ok")
sys.exit(1 if faults else 0)
