"""What texhost's editor says of its panel for the real-input tests: the X
colour's swatch and the history, as `show` prints them, asked again until
real input, which arrives by its own way, has reached it."""
from waits import wait_until

ANSWER_TIMEOUT_S = 30


def show(editor):
    """The X colour's swatch (0x00BBGGRR) and the undo and redo labels, as
    `show` prints them now."""
    editor.send("show")
    swatch = editor.wait_for_line(r'^  swatch "X Color" (0x[0-9A-F]{8}) ', ANSWER_TIMEOUT_S).group(1)
    undo = editor.wait_for_line(r"^undo(.*)$", ANSWER_TIMEOUT_S).group(1).strip()
    redo = editor.wait_for_line(r"^redo(.*)$", ANSWER_TIMEOUT_S).group(1).strip()
    editor.wait_for_line(r"^texture ", ANSWER_TIMEOUT_S)
    return swatch, undo, redo


def wait_for_panel(editor, what, condition):
    """The first state of `show` for which condition(swatch, undo, redo)
    holds."""
    def followed():
        state = show(editor)
        return state if condition(*state) else None

    return wait_until(followed, ANSWER_TIMEOUT_S, what)
