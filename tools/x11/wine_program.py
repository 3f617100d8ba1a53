"""A Windows program run on Wine's X11 driver on $DISPLAY, by run-on-wine
--x11 in the prefix that $TRIHUE_WINE_X11_PREFIX names, whose standard output
is read line by line as it comes, and whose standard input, when asked for,
takes lines as the test sends them."""
import os
import re
import signal
import subprocess
import threading
import time

import desktop
from waits import Failure, log

OUTPUT_END_TIMEOUT_S = 10
RUN_ON_WINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "wine", "run-on-wine")


def x11_prefix():
    prefix = os.environ.get("TRIHUE_WINE_X11_PREFIX")
    if not prefix:
        raise Failure("TRIHUE_WINE_X11_PREFIX does not name the Wine prefix for the X11 driver")
    return prefix


class WineProgram:
    def __init__(self, program, arguments=(), with_input=False):
        """with_input: the program reads lines that send() gives it, until
        end_input(); otherwise its standard input is empty."""
        self.name = os.path.basename(program)
        # A session of its own, so that stop() ends Wine's process with the
        # script that started it.
        self._process = subprocess.Popen(
            [RUN_ON_WINE, "--x11", x11_prefix(), program, *map(str, arguments)],
            stdin=subprocess.PIPE if with_input else subprocess.DEVNULL, stdout=subprocess.PIPE,
            start_new_session=True)
        self._lines = []
        self._waited_for = 0
        self._output_ended = False
        self._changed = threading.Condition()
        self._reader = threading.Thread(target=self._read_output, daemon=True)
        self._reader.start()
        log(f"started {self.name} {' '.join(map(str, arguments))}")

    def _read_output(self):
        for raw in self._process.stdout:
            with self._changed:
                self._lines.append(raw.decode(errors="replace").rstrip("\r\n"))
                self._changed.notify_all()
        with self._changed:
            self._output_ended = True
            self._changed.notify_all()

    def _join_reader(self):
        # Only a process that the program left behind can hold its output open.
        self._reader.join(OUTPUT_END_TIMEOUT_S)
        if self._reader.is_alive():
            raise Failure(f"{self.name} has ended but something it started holds its output open")

    def lines(self):
        """Every line the program has printed so far."""
        with self._changed:
            return list(self._lines)

    def send(self, line):
        """Writes `line` and a line feed to the program's standard input."""
        if self._process.stdin is None:
            raise Failure(f"{self.name} was started without input (with_input=False)")
        self._check_running()
        try:
            self._process.stdin.write(line.encode() + b"\n")
            self._process.stdin.flush()
        except BrokenPipeError:
            raise Failure(f"{self.name} no longer reads its input: cannot send {line!r}") from None
        log(f"sent {self.name}: {line}")

    def end_input(self):
        """Closes the program's standard input: it reads its end."""
        if self._process.stdin is None:
            raise Failure(f"{self.name} was started without input (with_input=False)")
        self._process.stdin.close()
        log(f"ended the input of {self.name}")

    def wait_for_line(self, pattern, timeout_s=10):
        """The match of the next line that matches `pattern` (a regular
        expression searched in the line), after the lines that earlier waits
        have passed; lines before it are passed over."""
        expression = re.compile(pattern)
        deadline = time.monotonic() + timeout_s
        with self._changed:
            while True:
                while self._waited_for < len(self._lines):
                    line = self._lines[self._waited_for]
                    self._waited_for += 1
                    match = expression.search(line)
                    if match:
                        log(f"{self.name}: {line}")
                        return match
                if self._output_ended:
                    raise Failure(f"{self.name} ended its output without a line matching {pattern!r}")
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise Failure(f"{self.name} printed no line matching {pattern!r} within {timeout_s} s")
                self._changed.wait(remaining)

    def read_rect(self, name, timeout_s=10):
        """The next screen rectangle (left, top, right, bottom) that the
        program prints as a line "NAME LEFT TOP RIGHT BOTTOM"."""
        match = self.wait_for_line(rf"^{name} (-?\d+) (-?\d+) (-?\d+) (-?\d+)$", timeout_s)
        return tuple(int(value) for value in match.groups())

    def wait_for_window(self, name, timeout_s=30):
        """The program's window called exactly `name` (a desktop.Window), once
        it is mapped; fails at once if the program ends first."""
        return desktop.wait_for_window(name, timeout_s, check=self._check_running)

    def _check_running(self):
        status = self._process.poll()
        if status is not None:
            raise Failure(f"{self.name} has ended with status {status}")

    def wait_for_exit(self, timeout_s=10, expected_status=0):
        """Waits for the program to end and fails unless it ended with
        expected_status (a crash ends it with another)."""
        try:
            status = self._process.wait(timeout_s)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.name} did not end within {timeout_s} s") from None
        self._join_reader()
        if status != expected_status:
            raise Failure(f"{self.name} ended with status {status}, not {expected_status}")
        log(f"{self.name} ended with status {status}")
        return status

    def is_running(self):
        return self._process.poll() is None

    def stop(self):
        """Ends the program if it is still running."""
        if not self.is_running():
            return
        os.killpg(self._process.pid, signal.SIGKILL)
        self._process.wait()
        if self._process.stdin is not None and not self._process.stdin.closed:
            self._process.stdin.close()
        self._join_reader()
        log(f"{self.name} stopped")
