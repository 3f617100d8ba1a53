#!/usr/bin/python3
"""The material editor's window used as a person uses it, on Wine's X11 driver
with real input: a press on the X colour's swatch opens the colour picker, a
drag of its red slider that the swatch follows step by step, then OK; the
sample slot's +X side shows the new colour, and Edit > Undo, chosen from the
menu bar with the mouse once the X screen shows the menu's items, brings the
old colour back into the slot.

texhost.exe takes scripted commands on its standard input beside the window:
the test asks it where things are (locate), what the panel holds (show) and
for snapshots of the window, and waits for each answer, never for a time.

Usage: editor_window_test.py TEXHOST_EXE SNAPSHOT_FOLDER (under
tools/x11/test-display run); the snapshots stay in the folder."""

import desktop
import menus
from editor_panel import show, wait_for_panel
from slot_snapshots import Snapshots, locate
import x11_test
from waits import log
from x11_test import check

BLUE = "0x00FF0000"      # the X colour at the start, 0,0,255 as 0x00BBGGRR
MAGENTA = "0x00FF00FF"   # once the red slider is at its end
DRAG_STEPS = 8
# The sample slot's right half, well inside the sphere, where +X faces: in
# pixels of the slot's 256 x 256 picture.
PLUS_X_SIDE = (176, 80, 216, 160)  # left, top, right, bottom
# The red that the drag must at least add there, of 255.
LEAST_RED_ADDED = 60
STARTUP_TIMEOUT_S = 120  # Wine's first start of the run on a loaded machine
ANSWER_TIMEOUT_S = 30


def plus_x_side(pixels):
    left, top, right, bottom = PLUS_X_SIDE
    return [pixels[(x, y)] for y in range(top, bottom) for x in range(left, right)]


def check_red_added_on_plus_x(before, after):
    """Where +X faces, red came and the other channels stayed: the slot shows
    blue become magenta."""
    for (r0, g0, b0), (r1, g1, b1) in zip(plus_x_side(before), plus_x_side(after)):
        check(r1 - r0 >= LEAST_RED_ADDED and (g1, b1) == (g0, b0),
              f"on the +X side {(r0, g0, b0)} became {(r1, g1, b1)}, not more red alone")
    log("the slot's +X side shows the new colour")


def drag_red_to_the_end(editor, picker):
    """Drags the red slider's thumb to the end of its track; at each step
    the X colour's swatch follows with more red, until the thumb is at the
    end (the last steps may pass it)."""
    reds = []

    def red_of(swatch):
        return int(swatch, 16) & 0xFF

    def swatch_follows(step, point):
        before = reds[-1] if reds else 0
        swatch, _, _ = wait_for_panel(
            editor, f"more red in the swatch after step {step} to {point} (so far {reds})",
            lambda swatch, undo, redo: red_of(swatch) > before or red_of(swatch) == before == 255)
        reds.append(red_of(swatch))

    start = desktop.centre(picker["red-thumb"])
    # Past the track's end, as a person overshoots: the slider stops at 255.
    end = (picker["red-channel"][2] + 20, start[1])
    desktop.drag(start, end, DRAG_STEPS, after_step=swatch_follows)
    check(reds[-1] == 255, f"the red while dragged: {reds}")


def test(run, texhost, folder):
    editor = run.start(texhost, "edit", "--window", "--color", "x=0,0,1", with_input=True)
    editor.wait_for_window("Material Editor", STARTUP_TIMEOUT_S)
    window = locate(editor, "window", ("window", "client"))
    x_slot = locate(editor, "x", ("swatch", "map-button", "sample-slot"))
    snapshots = Snapshots(editor, folder, x_slot["sample-slot"], window["client"])
    check(show(editor) == (BLUE, "", ""), "the X colour is not blue at the start, or there is history")
    before = snapshots.slot_pixels("before")

    desktop.click(desktop.centre(x_slot["swatch"]))
    picker_window = editor.wait_for_window("X Color")
    picker = locate(editor, "picker", ("picker", "red-channel", "red-thumb", "ok"))
    drag_red_to_the_end(editor, picker)
    run.screenshot("after-drag", picker_window)
    desktop.click(desktop.centre(picker["ok"]))
    desktop.wait_for_no_window("X Color")
    wait_for_panel(editor, "the drag kept as one undo step",
                   lambda swatch, undo, redo: (swatch, undo, redo) == (MAGENTA, '"Param Change"', ""))
    # Nothing of the pointer over the slot in what follows.
    desktop.move((0, 0))
    check_red_added_on_plus_x(before, snapshots.slot_pixels("picked"))

    edit_items = menus.open_from_bar(editor, "Edit", ["Undo Param Change", "Redo"])
    desktop.click(desktop.centre(edit_items["Undo Param Change"]))
    wait_for_panel(editor, "the drag undone",
                   lambda swatch, undo, redo: (swatch, undo, redo) == (BLUE, "", '"Param Change"'))
    desktop.move((0, 0))
    undone = snapshots.slot_pixels("undone")
    differing = sum(undone[point] != before[point] for point in before)
    check(differing == 0, f"after the undo {differing} of the slot's pixels differ from those before the drag")
    log("the slot shows the old colour again")

    # The end of the script closes the window.
    editor.end_input()
    editor.wait_for_exit(ANSWER_TIMEOUT_S)
    desktop.wait_for_no_window("Material Editor")


x11_test.main(test)
