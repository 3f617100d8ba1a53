#!/usr/bin/python3
"""Everything a texture is made of, changed by a person on the editor's window
with real input on Wine's X11 driver, and undone: the Offset X spinner's up
arrow dragged (the sample slot's colours move), a Tiling value typed and
entered, a Checker chosen for the X colour from the map button's menu, the
button pressed again to land on the Checker's own pages, its second colour
changed through the colour picker (the slot, which shows the Checker now,
follows), Up back to the top; then Edit > Undo, chosen from the menu bar,
until the history is empty, and the slot shows its first picture again.

Every menu opened must show its items in the X server's own picture of the
screen as it opens (menus.py), not a black rectangle.

texhost.exe takes scripted commands on its standard input beside the window:
the test asks it where things are (locate), what the panel holds (show) and
for snapshots, and waits for each answer, never for a time.

Usage: editor_levels_test.py TEXHOST_EXE SNAPSHOT_FOLDER (under
tools/x11/test-display run); the snapshots stay in the folder."""
import os
import re

import desktop
import menus
import png_pixels
import x11_test
from waits import log, wait_for_file, wait_until
from x11_test import check

STARTUP_TIMEOUT_S = 120  # Wine's first start of the run on a loaded machine
ANSWER_TIMEOUT_S = 30
# Pixels of the pointer's drag on the spinner's up arrow, and the value that
# the Offset X spinner (0.1 a pixel) reaches by then at least.
SPINNER_RISE = 40
LEAST_OFFSET = 2.0


class Editor:
    """texhost.exe's scripted side: places, the panel, snapshots."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if name.endswith(".png"):
                os.remove(os.path.join(folder, name))

    def locate(self, what, names):
        self.program.send(f"locate {what}")
        return {name: self.program.read_rect(name, ANSWER_TIMEOUT_S) for name in names}

    def show(self):
        """The lines that `show` prints now, from the path to the texture."""
        self.program.send("show")
        lines = [self.program.wait_for_line(r"^path ", ANSWER_TIMEOUT_S).string]
        while not lines[-1].startswith("texture"):
            lines.append(self.program.wait_for_line(r"^.*$", ANSWER_TIMEOUT_S).string)
        return lines

    def line(self, prefix):
        return next((line for line in self.show() if line.startswith(prefix)), None)

    def wait_for(self, what, condition):
        """The first `show` whose lines pass condition(lines): real input
        arrives by its own way, so the panel is asked again until it has
        followed."""
        def followed():
            lines = self.show()
            return lines if condition(lines) else None

        return wait_until(followed, ANSWER_TIMEOUT_S, what)

    def slot_pixels(self, label, slot, client):
        """{(x, y): (r, g, b)} of the sample slot in a snapshot of the client
        area, once the newest change is in the picture (snapshot waits)."""
        path = os.path.join(self.folder, f"{label}.png")
        self.program.send(f"snapshot {path}")
        wait_for_file(path, ANSWER_TIMEOUT_S)
        width, height, rgba = png_pixels.read_png(path)
        left, top = slot[0] - client[0], slot[1] - client[1]
        return {(x, y): tuple(rgba[4 * ((top + y) * width + left + x):][:3])
                for y in range(slot[3] - slot[1]) for x in range(slot[2] - slot[0])}


def value_of(lines, prefix):
    line = next((line for line in lines if line.startswith(prefix)), "")
    return line[len(prefix):].strip()


def undo_labels(lines):
    return re.findall(r'"([^"]*)"', value_of(lines, "undo"))


def drag_spinner_up(editor):
    arrows = editor.locate("offset.x", ("spinner-up", "spinner-down", "field"))
    start = desktop.centre(arrows["spinner-up"])
    desktop.drag(start, (start[0], start[1] - SPINNER_RISE), 8)
    lines = editor.wait_for("the spinner's drag kept as one undo step",
                            lambda lines: undo_labels(lines) == ["Param Change"])
    offset = float(value_of(lines, '  spinner "Offset X"'))
    check(offset >= LEAST_OFFSET, f"Offset X after a drag of {SPINNER_RISE} pixels up: {offset}")
    return offset


def type_tiling(editor):
    field = editor.locate("tiling.y", ("spinner-up", "spinner-down", "field"))["field"]
    desktop.click(desktop.centre(field))
    desktop.type_text("2")
    desktop.key("Return")
    editor.wait_for("the number typed and entered as one undo step",
                    lambda lines: value_of(lines, '  spinner "Tiling Y"') == "2"
                    and undo_labels(lines) == ["Param Change"] * 2)


def choose_checker_for_x(editor):
    button = editor.locate("x", ("swatch", "map-button", "sample-slot"))["map-button"]
    desktop.click(desktop.centre(button))
    labels = ["None", "Checker", "Noise", "Trihue"]
    items = menus.wait_for_open(editor.program, labels)
    menus.wait_until_shown({label: items[label] for label in labels})
    desktop.click(desktop.centre(items["Checker"]))
    editor.wait_for("the Checker in the X colour's slot as one undo step Map Change",
                    lambda lines: '  swatch "X Color" 0x000000FF map "Checker"' in lines
                    and undo_labels(lines)[-1:] == ["Map Change"])
    desktop.click(desktop.centre(button))
    editor.wait_for("the panel at the Checker's level",
                    lambda lines: lines[0] == 'path "Map #1 > X Color: Checker"'
                    and '  swatch "Color 2" 0x00FFFFFF' in lines)


def change_second_colour(editor):
    """The red slider of Color 2's picker dragged to its start: white
    becomes cyan."""
    swatch = editor.locate("color2", ("swatch", "sample-slot"))["swatch"]
    desktop.click(desktop.centre(swatch))
    editor.program.wait_for_window("Color 2")
    picker = editor.locate("picker", ("picker", "red-channel", "red-thumb", "ok"))
    start = desktop.centre(picker["red-thumb"])
    desktop.drag(start, (picker["red-channel"][0] - 20, start[1]), 8)
    desktop.click(desktop.centre(picker["ok"]))
    desktop.wait_for_no_window("Color 2")
    editor.wait_for("Color 2 cyan, one undo step more",
                    lambda lines: '  swatch "Color 2" 0x00FFFF00' in lines and len(undo_labels(lines)) == 4)


def check_red_went_where_colour_2_shows(before, after):
    """The slot shows the Checker alone: where it showed white (Color 2),
    it shows cyan now; every other pixel as it was."""
    changed = [(before[p], after[p]) for p in before if before[p] != after[p]]
    check(len(changed) > 100, f"only {len(changed)} of the slot's pixels changed with Color 2")
    for (r0, g0, b0), (r1, g1, b1) in changed:
        check(r1 < r0 and (g1, b1) == (g0, b0), f"a pixel of the slot went from {(r0, g0, b0)} to {(r1, g1, b1)}")
    log("the slot shows the Checker's new second colour")


def undo_from_the_menu(editor, steps):
    for step in range(steps, 0, -1):
        label = "Undo " + undo_labels(editor.show())[-1]
        items = menus.open_from_bar(editor.program, "Edit", [label])
        desktop.click(desktop.centre(items[label]))
        editor.wait_for(f"{step - 1} undo steps left", lambda lines: len(undo_labels(lines)) == step - 1)
        desktop.move((0, 0))


def test(run, texhost, folder):
    program = run.start(texhost, "edit", "--window", with_input=True)
    program.wait_for_window("Material Editor", STARTUP_TIMEOUT_S)
    editor = Editor(program, folder)
    window = editor.locate("window", ("window", "client"))
    slot = editor.locate("x", ("swatch", "map-button", "sample-slot"))["sample-slot"]
    first = editor.show()
    check(first[0] == 'path "Map #1"' and undo_labels(first) == [], f"the start: {first[0]}, {first[-4:]}")
    start = editor.slot_pixels("start", slot, window["client"])

    drag_spinner_up(editor)
    desktop.move((0, 0))
    moved = editor.slot_pixels("offset", slot, window["client"])
    more_red = sum(1 for p in start if moved[p][0] > start[p][0])
    check(more_red > 1000, f"the offset moved the colours of only {more_red} of the slot's pixels to red")
    check(all(moved[p][1:] == start[p][1:] for p in start), "the offset changed more than red")
    log("the slot's colours moved with the offset")

    type_tiling(editor)
    choose_checker_for_x(editor)
    desktop.move((0, 0))
    checker = editor.slot_pixels("checker", slot, window["client"])
    change_second_colour(editor)
    desktop.move((0, 0))
    check_red_went_where_colour_2_shows(checker, editor.slot_pixels("color2", slot, window["client"]))

    up = editor.locate("bar", ("path", "name", "up", "kind"))["up"]
    desktop.click(desktop.centre(up))
    editor.wait_for("the panel back at the top", lambda lines: lines[0] == 'path "Map #1"')

    undo_from_the_menu(editor, 4)
    end = editor.show()
    check('  spinner "Offset X" 0' in end and '  spinner "Tiling Y" 1' in end
          and '  swatch "X Color" 0x000000FF map "None"' in end, f"after the undos: {end}")
    undone = editor.slot_pixels("undone", slot, window["client"])
    differing = sum(undone[p] != start[p] for p in start)
    check(differing == 0, f"after the undos {differing} of the slot's pixels differ from the first picture")
    log("the slot shows its first picture again")

    program.end_input()
    program.wait_for_exit(ANSWER_TIMEOUT_S)
    desktop.wait_for_no_window("Material Editor")


x11_test.main(test)
