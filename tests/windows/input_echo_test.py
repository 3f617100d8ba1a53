#!/usr/bin/python3
"""Real input reaches a Windows program on Wine's X11 driver: a click on its
button, a drag of its trackbar's thumb that the position follows step by step,
Ctrl+Z through its accelerator table, Edit > Undo chosen from its menu bar, and
Escape, which closes it.

Usage: input_echo_test.py INPUT_ECHO_EXE (under tools/x11/test-display run)."""
import desktop
import x11_test
from x11_test import check

TRACKBAR_MAXIMUM = 100
DRAG_STEPS = 8


def read_layout(echo):
    """The places of the window's parts, printed before it says it is ready."""
    layout = {part: echo.read_rect(part) for part in ("window", "edit menu", "button", "channel", "thumb")}
    echo.wait_for_line("^ready$")
    return layout


def check_window_covers_its_frame(window, rect):
    # With Decorated = N the X window holds the caption and frame that Wine
    # draws, so X and Win32 agree on where everything is.
    left, top, right, bottom = rect
    geometry = window.geometry()
    check(geometry == (left, top, right - left, bottom - top),
          f"the X window is at {geometry}, the Win32 window at {rect}")


def drag_thumb_to_the_end(echo, layout):
    positions = []

    def position_follows(step, point):
        position = int(echo.wait_for_line(r"^trackbar drag (\d+)$").group(1))
        check(not positions or position > positions[-1],
              f"step {step} to {point}: position {position} after {positions}")
        positions.append(position)

    start = desktop.centre(layout["thumb"])
    end = (layout["channel"][2], start[1])
    desktop.drag(start, end, DRAG_STEPS, after_step=position_follows)
    check(positions[-1] == TRACKBAR_MAXIMUM, f"positions while dragged: {positions}")
    echo.wait_for_line(rf"^trackbar drop {TRACKBAR_MAXIMUM}$")
    echo.wait_for_line(rf"^trackbar end {TRACKBAR_MAXIMUM}$")


def test(run, program):
    echo = run.start(program)
    window = echo.wait_for_window("Input echo")
    layout = read_layout(echo)
    check_window_covers_its_frame(window, layout["window"])

    desktop.click(desktop.centre(layout["button"]))
    echo.wait_for_line("^button clicked$")

    drag_thumb_to_the_end(echo, layout)
    run.screenshot("after-drag", window)

    # The active window has the keyboard, wherever the pointer is.
    desktop.move((0, 0))
    desktop.key("ctrl+z")
    echo.wait_for_line("^key down 0x5a ctrl$")
    echo.wait_for_line("^undo from accelerator$")

    desktop.click(desktop.centre(layout["edit menu"]))
    desktop.click(desktop.centre(echo.read_rect("undo item")))
    echo.wait_for_line("^undo from menu$")

    desktop.key("Escape")
    echo.wait_for_line("^closed$")
    echo.wait_for_exit()
    desktop.wait_for_no_window("Input echo")


x11_test.main(test)
