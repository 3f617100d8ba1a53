#!/usr/bin/python3
"""The end of the script ends the editor's window whatever a person has open
over it, on Wine's X11 driver with real input: a map button's menu, the menu
bar left in its menu mode by one Escape, a menu open when a line fails, the
colour picker, the Open dialog, the question about unsaved edits. Each case starts texhost.exe edit --window
afresh, opens its part with the mouse and keys, then ends the script; the
program must end with the script's status and take its windows with it.

Every menu opened here must show its items in the X server's picture of the
screen as it opens, with the pointer kept still.

Usage: editor_script_end_test.py TEXHOST_EXE (under tools/x11/test-display run)."""
import desktop
import menus
import x11_test
from waits import log, wait_until

STARTUP_TIMEOUT_S = 120  # Wine's first start of the run on a loaded machine
ANSWER_TIMEOUT_S = 30
MAP_KINDS = ["None", "Checker", "Noise", "Trihue"]
FILE_ITEMS = ["New", "Open...", "Save As...", "Save Snapshot...", "Exit"]


def map_menu_open(editor):
    editor.send("locate x")
    button = editor.read_rect("map-button", ANSWER_TIMEOUT_S)
    editor.read_rect("sample-slot", ANSWER_TIMEOUT_S)
    desktop.click(desktop.centre(button))
    items = menus.wait_for_open(editor, MAP_KINDS)
    menus.wait_until_shown({label: items[label] for label in MAP_KINDS})


def menu_mode_after_one_escape(editor):
    menus.open_from_bar(editor, "File", FILE_ITEMS)
    desktop.key("Escape")
    wait_until(lambda: not menus.locate(editor)[0], ANSWER_TIMEOUT_S, "the File menu closed")


def edit_menu_open(editor):
    menus.open_from_bar(editor, "Edit", ["Undo", "Redo"])


def picker_open(editor):
    editor.send("locate x")
    swatch = editor.read_rect("swatch", ANSWER_TIMEOUT_S)
    editor.read_rect("sample-slot", ANSWER_TIMEOUT_S)
    desktop.click(desktop.centre(swatch))
    editor.wait_for_window("X Color")


def open_dialog_open(editor):
    items = menus.open_from_bar(editor, "File", FILE_ITEMS)
    desktop.click(desktop.centre(items["Open..."]))
    editor.wait_for_window("Open")


def unsaved_changes_question_open(editor):
    """File > New (Ctrl+N) after an edit asks, in a message box of the
    window's title, what becomes of the edit."""
    editor.send("pick x 255,255,0")
    editor.send("locate x")
    slot = editor.read_rect("sample-slot", ANSWER_TIMEOUT_S)
    desktop.click(desktop.centre(slot))  # the keys go to the window
    desktop.key("ctrl+n")
    wait_until(lambda: len(desktop.find_windows("Material Editor")) == 2, ANSWER_TIMEOUT_S,
               "the question about the unsaved edit")


def input_ends(editor):
    editor.end_input()


def a_line_fails(editor):
    editor.send("no-such-command")


# What is open, how the script ends, and the status the program ends with.
CASES = [
    (map_menu_open, input_ends, 0),
    (menu_mode_after_one_escape, input_ends, 0),
    (edit_menu_open, a_line_fails, 1),
    (picker_open, input_ends, 0),
    (open_dialog_open, input_ends, 0),
    (unsaved_changes_question_open, input_ends, 0),
]


def test(run, texhost):
    for opened, script_ends, status in CASES:
        log(f"case: {opened.__name__}, then {script_ends.__name__}")
        editor = run.start(texhost, "edit", "--window", with_input=True)
        editor.wait_for_window("Material Editor", STARTUP_TIMEOUT_S)
        opened(editor)
        script_ends(editor)
        editor.wait_for_exit(ANSWER_TIMEOUT_S, expected_status=status)
        desktop.wait_for_no_window("Material Editor")


x11_test.main(test)
