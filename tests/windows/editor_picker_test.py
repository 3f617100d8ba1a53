#!/usr/bin/python3
"""The colour picker stays above the editor's window that owns it while its
drag is open, on Wine's X11 driver with real input: after a drag of the red
slider, a click on the window gives it the focus, and the X server's picture
of the screen still shows the picker's buttons as they were; Ctrl+Z then
leaves the open drag alone; OK, in reach, keeps the drag as one undo step.

Usage: editor_picker_test.py TEXHOST_EXE (under tools/x11/test-display run)."""
import desktop
import x11_test
from editor_panel import show, wait_for_panel
from waits import log, wait_until
from x11_test import check

STARTUP_TIMEOUT_S = 120  # Wine's first start of the run on a loaded machine
ANSWER_TIMEOUT_S = 30
BUTTONS = ("ok", "cancel")
MAGENTA = "0x00FF00FF"  # the X colour, blue at the start, once the red slider is at its end


def test(run, texhost):
    editor = run.start(texhost, "edit", "--window", "--color", "x=0,0,1", with_input=True)
    editor.wait_for_window("Material Editor", STARTUP_TIMEOUT_S)
    editor.send("locate x")
    swatch = editor.read_rect("swatch", ANSWER_TIMEOUT_S)
    slot = editor.read_rect("sample-slot", ANSWER_TIMEOUT_S)

    desktop.click(desktop.centre(swatch))
    editor.wait_for_window("X Color")
    editor.send("locate picker")
    picker = {name: editor.read_rect(name, ANSWER_TIMEOUT_S)
              for name in ("red-channel", "red-thumb", "ok", "cancel")}
    thumb = desktop.centre(picker["red-thumb"])
    desktop.drag(thumb, (picker["red-channel"][2] + 20, thumb[1]), steps=4)
    wait_for_panel(editor, "the drag's red in the swatch, nothing kept yet",
                   lambda *state: state == (MAGENTA, "", ""))
    wait_until(lambda: all(desktop.shows_text(picker[name]) for name in BUTTONS), ANSWER_TIMEOUT_S,
               "the picker's buttons painted")
    buttons = {name: desktop.screen_pixels(picker[name]) for name in BUTTONS}

    desktop.click(desktop.centre(slot))  # the window takes the focus
    desktop.key("ctrl+z")
    wait_until(lambda: all(desktop.screen_pixels(picker[name]) == buttons[name] for name in BUTTONS),
               ANSWER_TIMEOUT_S, "the picker's OK and Cancel on the screen as before the click on the window "
               "(the picker above the window)")
    log("the picker is above the window")
    check(show(editor) == (MAGENTA, "", ""), "Ctrl+Z reached into the open drag")

    desktop.click(desktop.centre(picker["ok"]))
    desktop.wait_for_no_window("X Color")
    wait_for_panel(editor, "the drag kept as one undo step",
                   lambda *state: state == (MAGENTA, '"Param Change"', ""))

    editor.end_input()
    editor.wait_for_exit(ANSWER_TIMEOUT_S)


x11_test.main(test)
