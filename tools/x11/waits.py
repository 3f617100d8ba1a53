"""Waiting for conditions, with deadlines that fail clearly, and a log of the
steps of a test with the time since it started."""
import os
import sys
import time

_started = time.monotonic()
# How often a condition that gives no signal of its own is looked at again.
POLL_INTERVAL_S = 0.02


class Failure(Exception):
    """Something a test waited for did not come, or came wrong."""


def log(message):
    sys.stderr.write(f"[{time.monotonic() - _started:7.2f} s] {message}\n")
    sys.stderr.flush()


def wait_until(condition, timeout_s, what):
    """Returns the first true value of condition(), looked at every
    POLL_INTERVAL_S; fails naming `what` when timeout_s has passed first."""
    deadline = time.monotonic() + timeout_s
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"{what}: not within {timeout_s} s")
        time.sleep(POLL_INTERVAL_S)


def wait_for_file(path, timeout_s=10):
    """Waits until `path` exists: for a program that writes its files
    atomically (a temporary file renamed), existing means complete."""
    wait_until(lambda: os.path.exists(path), timeout_s, f"file {path} written")
    log(f"file {path} written")
