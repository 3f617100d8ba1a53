"""The editor window's menus as a person finds them: where `locate menu` says
the open menu's items and the menu bar's titles are, and whether the X
server's picture of the screen shows the items there."""
import desktop
from waits import Failure, log, wait_until

ANSWER_TIMEOUT_S = 30


def locate(editor):
    """({label: rect} of the open menu's items, {title: rect} of the menu
    bar's titles), as `locate menu` prints them now."""
    editor.send("locate menu")
    items, titles = {}, {}
    while True:
        match = editor.wait_for_line(r'^menu(-item)? "(.*)" (-?\d+) (-?\d+) (-?\d+) (-?\d+)$', ANSWER_TIMEOUT_S)
        rect = tuple(int(value) for value in match.groups()[2:])
        (items if match.group(1) else titles)[match.group(2)] = rect
        if not match.group(1) and match.group(2) == "Edit":  # the last line
            return items, titles


def wait_for_open(editor, labels):
    """The open menu's items, once `locate menu` lists every label in
    `labels` (the menu opens by real input, on its own time)."""
    def listed():
        items, _ = locate(editor)
        return items if all(label in items for label in labels) else None

    return wait_until(listed, ANSWER_TIMEOUT_S, f"a menu open with the items {labels}")


def wait_until_shown(items, timeout_s=10):
    """Waits until the screen shows every item of `items` ({label: rect})
    where it is, as the menu opens and with the pointer kept still: the first
    paint of a menu must reach the screen. Fails naming the items that it
    does not show."""
    missing = []

    def all_shown():
        missing[:] = [label for label, rect in items.items() if not desktop.shows_text(rect)]
        return not missing

    try:
        wait_until(all_shown, timeout_s, "the menu's items on the screen")
    except Failure:
        raise Failure(f"the screen does not show the menu items {missing} where they are "
                      f"({ {label: items[label] for label in missing} })") from None
    log(f"the screen shows the menu items {list(items)}")


def open_from_bar(editor, title, labels):
    """Opens the menu bar's menu `title` with a click and waits until the
    screen shows its items `labels`; returns the places of its items."""
    _, titles = locate(editor)
    desktop.click(desktop.centre(titles[title]))
    items = wait_for_open(editor, labels)
    wait_until_shown({label: items[label] for label in labels})
    return items
