#!/usr/bin/python3
"""What a screen reader meets, over the accessibility bus (AT-SPI): the program is
started by accessibility.sh with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; this script finds
it on the bus, presses keys through their actions and reads the display, the tape,
the status panels, the converter's unit rows and the options dialog's fields."""

import subprocess
import sys
import time

import pyatspi

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def wait_for(probe, seconds=10.0):
    """The first true value `probe` gives within `seconds`, else None."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            value = probe()
        except Exception:  # a node that went away while we looked
            value = None
        if value:
            return value
        time.sleep(0.1)
    return None


def nodes(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        try:
            stack.extend(reversed([child for child in node]))
        except Exception:
            pass


def find(root, role, name=None):
    for node in nodes(root):
        try:
            if node.getRoleName() == role and (name is None or node.name == name):
                return node
        except Exception:
            continue
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(app, name):
    button = find(app, "push button", name)
    check(button is not None, "a key named %r" % name)
    if button is not None:
        button.queryAction().doAction(0)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "quantrel":
            return app
    return None


app = wait_for(application, 20)
if app is None:
    print("FAIL the program is not on the accessibility bus")
    sys.exit(1)
display = wait_for(lambda: find(app, "text", "Display"))
tape = wait_for(lambda: find(app, "text", "Tape"))
check(display is not None and tape is not None, "the display and the tape are there")

# The display and the tape tell their changes.
changed = []
pyatspi.Registry.registerEventListener(
    lambda event: changed.append(event.source.name), "object:text-changed:insert")

for key in ["7", "Plus", "5", "Equals"]:
    press(app, key)
check(wait_for(lambda: text_of(display) == "12") is not None,
      "7 Plus 5 Equals shows 12 (display %r)" % text_of(display))
check(wait_for(lambda: "= 12" in text_of(tape)) is not None,
      "the tape holds '= 12' (%r)" % text_of(tape))


def pump():
    # Events come in through the bus's main loop.
    end = time.monotonic() + 1.0
    while time.monotonic() < end:
        pyatspi.Registry.pumpQueuedEvents()
        time.sleep(0.05)


pump()
check("Display" in changed, "the display tells its new value (%s)" % sorted(set(changed)))
check("Tape" in changed, "the tape tells its new lines")

# The status panels say their values.
for panel in ["Memory: empty", "Precedence: Arithmetic", "Tape format: General",
              "Open parentheses: none"]:
    check(find(app, "label", panel) is not None, "a status panel reads %r" % panel)

# Back selects the revisited number's line; a reader gets it as the tape's selection.
press(app, "Back")


def selected():
    text = tape.queryText()
    if text.getNSelections() < 1:
        return None
    start, end = text.getSelection(0)
    return text.getText(start, end)


check(wait_for(lambda: selected() == "+ 5") is not None,
      "Back selects '+ 5' on the tape (%r)" % selected())

# The converter's unit lists are readable, row by row.
convert = find(app, "menu item", "Convert Length...")
check(convert is not None, "Tools has Convert Length...")
if convert is not None:
    convert.queryAction().doAction(0)
    converter = wait_for(lambda: find(app, "frame", "Converter"))
    check(converter is not None, "the converter window is on the bus")
    if converter is not None:
        for side in ["Convert from", "Convert to"]:
            rows = wait_for(lambda: find(converter, "tree", side))
            check(rows is not None, "the converter has a list named %r" % side)
            if rows is not None:
                check(wait_for(lambda: find(rows, "table cell", "feet")) is not None,
                      "%r reads its units row by row ('feet')" % side)

def press_later(name):
    """Presses the key `name` from another process: a key that opens a modal box is
    answered only when the box closes. Nodes that went away (a box just closed) are
    passed over, and the search starts again until the key is found."""
    return subprocess.Popen([sys.executable, "-c", """
import sys, time
import pyatspi

def pressed():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "quantrel":
            continue
        stack = [app]
        while stack:
            node = stack.pop()
            try:
                if node.getRoleName() in ("push button", "menu item") and node.name == sys.argv[1]:
                    node.queryAction().doAction(0)
                    return True
                stack.extend(child for child in node)
            except Exception:
                pass
    return False

end = time.monotonic() + 15
while not pressed() and time.monotonic() < end:
    time.sleep(0.2)
""", name])


def finish(process, what):
    try:
        process.wait(15)
    except subprocess.TimeoutExpired:
        process.kill()
        check(False, what)


# A message box is read with its text and closed with its button.
for key in ["Clear", "1", "Divide", "0"]:
    press(app, key)
opener = press_later("Equals")
box = wait_for(lambda: next((node for node in nodes(app)
                             if node.getRoleName() in ("alert", "dialog")
                             and "Cannot Divide by Zero" in
                             " ".join(child.name for child in nodes(node))), None), 15)
check(box is not None, "the error's message box is read with its text")
if box is not None:
    ok = find(box, "push button", "OK")
    check(ok is not None, "the message box has OK")
    if ok is not None:
        ok.queryAction().doAction(0)
finish(opener, "the message box closed")

# The options dialog: every field has its label as its name. It is modal: the action
# that opens it is answered only when it closes, so another process asks for it.
opener = press_later("Options...")
options = wait_for(lambda: find(app, "dialog", "Options"), 15)
check(options is not None, "the options dialog is on the bus")
if options is not None:
    def heard(node):
        """A field's name; a combo box's name is its value, and its label comes with
        the labelled-by relation, which a reader says with it."""
        if node.getRoleName() != "combo box":
            return node.name
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return relation.getTarget(0).name
        return ""

    fields = [node for node in nodes(options)
              if node.getRoleName() in ("text", "spin button", "combo box")]
    names = [heard(node) for node in fields]
    check(fields and all(names), "every field of the options dialog has a name (%s)" % names)
    for name in ["Tax Rate:", "Tax Name:", "Brackets:", "Expanded line color"]:
        check(name in names, "an options field is named %r (%s)" % (name, names))
    cancel = find(options, "push button", "Cancel")
    check(cancel is not None, "the options dialog has Cancel")
    if cancel is not None:
        cancel.queryAction().doAction(0)
finish(opener, "the options dialog closed")

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
