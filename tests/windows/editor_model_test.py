#!/usr/bin/python3
"""A model read from a file into the editor's sample slot as a person does
it, on Wine's X11 driver with real input: the Object choice opened with the
mouse, From File... chosen with the keys, the model's path typed into the
system's Open dialog. The slot then shows the model: where it covers the
slot, its pixels are those that texhost.exe render makes of the same file
with the slot's settings. A damaged file chosen so is reported in a message
box, and the slot goes on showing the model.

Usage: editor_model_test.py TEXHOST_EXE FOLDER (under tools/x11/test-display
run); the model, its picture and the snapshots stay in FOLDER."""
import os

from compare_platforms import lumpy_sphere_obj
import desktop
import png_pixels
from slot_snapshots import Snapshots, locate
import x11_test
from waits import log, wait_until
from x11_test import check

STARTUP_TIMEOUT_S = 120  # Wine's first start of the run on a loaded machine
ANSWER_TIMEOUT_S = 30
SLOT_SIZE, SLOT_SAMPLES = 256, 4


def windows_path(path):
    """The path as a person types it into Wine's dialog: on drive Z:, the
    file system's root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def choose_from_file(editor, choice, path):
    desktop.click(desktop.centre(choice))
    desktop.key("End", "Return")  # the list's last item: From File...
    editor.wait_for_window("Open")
    desktop.type_text(windows_path(path))
    desktop.key("Return")


def covered_pixels(path):
    """{(x, y): (r, g, b)} of the picture where the object covers it whole."""
    width, height, rgba = png_pixels.read_png(path)
    check((width, height) == (SLOT_SIZE, SLOT_SIZE), f"{path} is {width} x {height}")
    return {(i % width, i // width): tuple(rgba[4 * i:4 * i + 3])
            for i in range(width * height) if rgba[4 * i + 3] == 255}


def check_shows(slot, reference):
    """The slot's pixels where the model covers it are the picture's, within
    the rounding of what little of the checkerboard a pixel lets through."""
    check(len(reference) > SLOT_SIZE * SLOT_SIZE // 10, f"the model covers only {len(reference)} pixels")
    off = [point for point, rgb in reference.items()
           if max(abs(a - b) for a, b in zip(slot[point], rgb)) > 1]
    check(not off, f"{len(off)} of the {len(reference)} pixels that the model covers differ in the slot, "
                   f"such as {off[:3]}")


def test(run, texhost, folder):
    os.makedirs(folder, exist_ok=True)
    model = os.path.join(folder, "lumpy.obj")
    with open(model, "w") as out:
        out.write(lumpy_sphere_obj())
    damaged = os.path.join(folder, "damaged.glb")
    with open(damaged, "wb") as out:
        out.write(b"glTF")
    picture = os.path.join(folder, "reference.png")
    render = run.start(texhost, "render", "--object", model, "--size", f"{SLOT_SIZE}x{SLOT_SIZE}",
                       "--samples", str(SLOT_SAMPLES), "-o", picture)
    render.wait_for_exit(STARTUP_TIMEOUT_S)
    reference = covered_pixels(picture)

    editor = run.start(texhost, "edit", "--window", with_input=True)
    editor.wait_for_window("Material Editor", STARTUP_TIMEOUT_S)
    window = locate(editor, "window", ("window", "client"))
    slot = locate(editor, "x", ("swatch", "map-button", "sample-slot"))["sample-slot"]
    choice = locate(editor, "object", ("object-choice",))["object-choice"]
    snapshots = Snapshots(editor, os.path.join(folder, "snapshots"), slot, window["client"])
    sphere = snapshots.slot_pixels("sphere")

    choose_from_file(editor, choice, model)
    desktop.wait_for_no_window("Open")
    desktop.move((0, 0))
    shown = wait_until(lambda: (lambda pixels: pixels if pixels != sphere else None)(snapshots.slot_pixels("model")),
                       ANSWER_TIMEOUT_S, "the slot showing something other than the sphere")
    check_shows(shown, reference)
    log("the slot shows the model")

    choose_from_file(editor, choice, damaged)
    wait_until(lambda: len(desktop.find_windows("Material Editor")) == 2, ANSWER_TIMEOUT_S,
               "the message box that says the model was not opened")
    run.screenshot("refused")
    desktop.key("Return")
    wait_until(lambda: len(desktop.find_windows("Material Editor")) == 1, ANSWER_TIMEOUT_S, "the message box gone")
    check(snapshots.slot_pixels("kept") == shown, "the slot changed for a model that was not opened")
    log("the damaged model was refused and the slot kept the model")

    editor.end_input()
    editor.wait_for_exit(ANSWER_TIMEOUT_S)
    desktop.wait_for_no_window("Material Editor")


x11_test.main(test)
