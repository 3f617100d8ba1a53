"""What the editor window's tests with real input ask texhost.exe's script
for: where things are (locate), and the sample slot's pixels in snapshots of
the window's client area."""
import os

import png_pixels
from waits import wait_for_file
from x11_test import check

ANSWER_TIMEOUT_S = 30


def locate(editor, what, names):
    """{name: (left, top, right, bottom)} of what `locate WHAT` prints."""
    editor.send(f"locate {what}")
    return {name: editor.read_rect(name, ANSWER_TIMEOUT_S) for name in names}


class Snapshots:
    """The sample slot's pixels in snapshots of the window's client area, in
    a folder of the test's own."""

    def __init__(self, editor, folder, slot, client):
        self.editor = editor
        self.folder = folder
        # Where the slot is in the client area.
        self.origin = (slot[0] - client[0], slot[1] - client[1])
        self.size = (slot[2] - slot[0], slot[3] - slot[1])
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if name.endswith(".png"):
                os.remove(os.path.join(folder, name))

    def slot_pixels(self, label):
        """{(x, y): (r, g, b)} of the slot as the snapshot shows it, once the
        newest change is in the picture (snapshot waits for that)."""
        path = os.path.join(self.folder, f"{label}.png")
        self.editor.send(f"snapshot {path}")
        wait_for_file(path, ANSWER_TIMEOUT_S)
        width, height, rgba = png_pixels.read_png(path)
        (left, top), (slot_width, slot_height) = self.origin, self.size
        check(left + slot_width <= width and top + slot_height <= height,
              f"{path} is {width} x {height}: the slot at {self.origin}, {self.size} is not all in it")
        return {(x, y): tuple(rgba[4 * ((top + y) * width + left + x):][:3])
                for y in range(slot_height) for x in range(slot_width)}
