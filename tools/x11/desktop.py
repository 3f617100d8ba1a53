"""Real input on the X display named by $DISPLAY, as a person gives it: windows
found by name, the pointer moved, pressed, dragged and released, keys typed
(through xdotool, which sends them by the XTEST extension, so that a program
sees them as it sees a person's), and what the screen shows: its pixels and
screenshots as PNG files (netpbm), from the X server's picture of it.

Points are screen coordinates (x, y) in pixels; with Wine's X11 driver they
are the coordinates that GetWindowRect and MapWindowPoints give."""
import os
import re
import subprocess

from waits import Failure, log, wait_until

COMMAND_TIMEOUT_S = 10


def _run(command, stdout=subprocess.PIPE):
    try:
        result = subprocess.run(command, stdout=stdout, stderr=subprocess.PIPE,
                                timeout=COMMAND_TIMEOUT_S, check=False)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(command)}: no answer within {COMMAND_TIMEOUT_S} s") from None
    if result.returncode != 0:
        raise Failure(f"{' '.join(command)} failed with status {result.returncode}: "
                      f"{result.stderr.decode(errors='replace').strip()}")
    return result.stdout.decode() if stdout == subprocess.PIPE else ""


def xdotool(*arguments):
    return _run(["xdotool", *map(str, arguments)])


def _whole_name_pattern(name):
    # xdotool matches names by POSIX extended regular expression.
    return "^" + re.sub(r"([][.^$|()*+?{}\\])", r"\\\1", name) + "$"


class Window:
    def __init__(self, window_id, name):
        self.id = window_id
        self.name = name

    def geometry(self):
        """(x, y, width, height) of the window on the screen."""
        values = _shell_values(xdotool("getwindowgeometry", "--shell", self.id))
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def find_windows(name):
    """The ids of the mapped windows called exactly `name`."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", _whole_name_pattern(name)],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                           timeout=COMMAND_TIMEOUT_S, check=False)
    return [int(word) for word in found.stdout.split()]


def wait_for_window(name, timeout_s=30, check=None):
    """The one mapped window called exactly `name`, once it is there.
    check(), if given, is called at each look and raises to give up early, as
    when the program that was to show the window has ended."""
    def look():
        if check is not None:
            check()
        return find_windows(name)

    ids = wait_until(look, timeout_s, f"a window named {name!r} mapped")
    if len(ids) != 1:
        raise Failure(f"{len(ids)} windows are named {name!r}")
    log(f"window {name!r} mapped")
    return Window(ids[0], name)


def wait_for_no_window(name, timeout_s=10):
    wait_until(lambda: not find_windows(name), timeout_s, f"the window named {name!r} gone")
    log(f"window {name!r} gone")


def _shell_values(text):
    return dict(line.split("=", 1) for line in text.split())


def centre(rect):
    """The middle of a rectangle (left, top, right, bottom)."""
    left, top, right, bottom = rect
    return ((left + right) // 2, (top + bottom) // 2)


def move(point):
    """Moves the pointer there; fails if it is not there after (outside the
    screen, say). Events that later commands send come after the move: each
    xdotool ends only when the X server has taken its requests."""
    # Not mousemove --sync: it waited for ever when the pointer was there.
    x, y = point
    where = _shell_values(xdotool("mousemove", x, y, "getmouselocation", "--shell"))
    if (int(where["X"]), int(where["Y"])) != (x, y):
        raise Failure(f"the pointer is at ({where['X']}, {where['Y']}), not at {point}")


def press(button=1):
    xdotool("mousedown", button)


def release(button=1):
    xdotool("mouseup", button)


def click(point, button=1):
    move(point)
    xdotool("click", button)
    log(f"clicked at {point}")


def drag(start, end, steps=10, after_step=None, button=1):
    """Presses at start, moves to end in `steps` even steps and releases
    there. after_step(i, point), if given, is called after the i-th move
    (1..steps) while the button is down, to wait for the program to follow."""
    move(start)
    press(button)
    (x0, y0), (x1, y1) = start, end
    for i in range(1, steps + 1):
        point = (x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        move(point)
        if after_step is not None:
            after_step(i, point)
    release(button)
    log(f"dragged from {start} to {end} in {steps} steps")


def key(*combinations):
    """Presses and releases keys, each as xdotool names them: "ctrl+z",
    "Escape", "Tab". They go to the window that has the keyboard."""
    xdotool("key", *combinations)
    log(f"pressed {' '.join(combinations)}")


def type_text(text):
    xdotool("type", "--", text)
    log(f"typed {text!r}")


def _screen_as_pnm():
    """The command that writes the screen as a PNM image, from Xvfb's file of
    it that test-display names."""
    framebuffer = os.environ.get("TRIHUE_X11_FRAMEBUFFER")
    if not framebuffer:
        raise Failure("no screenshots: TRIHUE_X11_FRAMEBUFFER does not name the screen's file "
                      "(run under `tools/x11/test-display run DIR`)")
    return ["xwdtopnm", "-quiet", framebuffer]


def _cut(rect, what):
    """pnmcut's arguments for the part of the screen in `rect` (left, top,
    right, bottom), which must be on it."""
    screen_width, screen_height = map(int, xdotool("getdisplaygeometry").split())
    left, top, right, bottom = max(rect[0], 0), max(rect[1], 0), min(rect[2], screen_width), min(rect[3], screen_height)
    if right <= left or bottom <= top:
        raise Failure(f"{what} at {rect} is off the screen")
    return ["pnmcut", "-left", str(left), "-top", str(top),
            "-width", str(right - left), "-height", str(bottom - top)]


def _crop_to(window):
    """pnmcut's arguments for the part of the screen that `window` covers."""
    x, y, width, height = window.geometry()
    return _cut((x, y, x + width, y + height), f"window {window.name!r}")


def screen_pixels(rect):
    """What the screen shows in `rect` (left, top, right, bottom), as the X
    server holds it: rows of (r, g, b), cut to the screen. This is the
    server's own picture, not a program's capture of its windows (nor `xwd
    -root`, which puts the picture together window by window when Wine's
    windows have a colormap of their own, and takes the place of a menu from
    the window under it, which the server gives as black where it is covered)."""
    stages = [_screen_as_pnm(), _cut(rect, "the rectangle")]
    data, statuses = _run_pipeline(stages, subprocess.PIPE)
    if any(statuses):
        raise Failure(f"the screen at {rect}: {' | '.join(stage[0] for stage in stages)} ended with {statuses}")
    return _ppm_rows(data)


# A pixel is ink when its channels differ from the background's by this much
# in all, and text has at least this many such pixels (the editor's map menu
# item "None" has 68).
INK_DISTANCE = 96
LEAST_INK = 12


def shows_text(rect):
    """Whether the screen shows text in `rect`: a background, its most common
    colour, and the ink of letters on it. A rectangle of one colour (black,
    where the screen shows nothing of a window) does not."""
    counts = {}
    for row in screen_pixels(rect):
        for pixel in row:
            counts[pixel] = counts.get(pixel, 0) + 1
    background = max(counts, key=counts.get)
    ink = sum(count for pixel, count in counts.items()
              if sum(abs(a - b) for a, b in zip(pixel, background)) >= INK_DISTANCE)
    return ink >= LEAST_INK


def _ppm_rows(data):
    """The rows of (r, g, b) of a binary PPM image (P6, 8 bits a channel)."""
    fields = data.split(maxsplit=4)
    if len(fields) < 5 or fields[0] != b"P6" or fields[3] != b"255":
        raise Failure(f"not an 8-bit binary PPM image: {data[:20]!r}")
    width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
    return [[tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(width)]
            for y in range(height)]


def screenshot(path, window=None):
    """Writes what the screen shows, or the part of it that `window` covers,
    to `path` as PNG, for a person to look at. The pointer shows too. A window
    just mapped may not be painted yet: wait for the program to say it is."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    stages = [_screen_as_pnm()]
    if window is not None:
        stages.append(_crop_to(window))
    stages.append(["pnmtopng", "-quiet"])
    with open(path, "wb") as file:
        _, statuses = _run_pipeline(stages, file)
    if any(statuses):
        raise Failure(f"screenshot {path}: {' | '.join(stage[0] for stage in stages)} ended with {statuses}")
    log(f"screenshot {path}")
    return path


def _run_pipeline(stages, output):
    """Runs the commands with each one's output into the next, the last's into
    `output` (a file, or subprocess.PIPE for its bytes); returns those bytes
    (or None) and their statuses."""
    processes = []
    for stage in stages:
        source = processes[-1].stdout if processes else subprocess.DEVNULL
        last = len(processes) == len(stages) - 1
        processes.append(subprocess.Popen(stage, stdin=source, stdout=output if last else subprocess.PIPE))
        if source is not subprocess.DEVNULL:
            source.close()
    try:
        data, _ = processes[-1].communicate(timeout=COMMAND_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' | '.join(stage[0] for stage in stages)}: no end within {COMMAND_TIMEOUT_S} s") from None
    return data, [process.wait(COMMAND_TIMEOUT_S) for process in processes]
