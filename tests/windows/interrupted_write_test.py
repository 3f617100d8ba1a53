#!/usr/bin/env python3
"""Ctrl+C in the middle of an atomic write on Windows: Wine hands a SIGINT of
the program's process to it as CTRL_C_EVENT. The program must end with
STATUS_CONTROL_C_EXIT (its low 8 bits, 0x3A, through the Wine runner), with
the old file as it was and no temporary file beside it.

usage: interrupted_write_test.py WINE_RUNNER WINE_PREFIX PROGRAM WORK
"""

import os
import shutil
import signal
import subprocess
import sys
import time


def unix_pid_of(program, work):
    """The process that Wine runs the program in: its command line starts
    with the program and names the work folder."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                words = f.read().split(b"\0")
        except OSError:
            continue
        if words and words[0].endswith(os.path.basename(program).encode()) and work.encode() in words:
            return int(entry)
    return None


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    runner, prefix, program, work = argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    child = subprocess.Popen([runner, prefix, program, work], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        line = child.stdout.readline().decode().strip()
        if line != "writing":
            sys.exit(f"FAILED: the program said {line!r}, not 'writing'; standard error: {child.stderr.read().decode()}")
        pid = None
        for _ in range(100):
            pid = unix_pid_of(program, work)
            if pid:
                break
            time.sleep(0.1)
        if not pid:
            sys.exit("FAILED: the program's process was not found")
        os.kill(pid, signal.SIGINT)
        out, err = child.communicate(timeout=60)
    finally:
        if child.poll() is None:
            child.kill()
    names = sorted(os.listdir(work))
    with open(os.path.join(work, "data.bin"), "rb") as f:
        contents = f.read()
    print(f"status {child.returncode}, folder {names}, data.bin {contents[:8]!r}..., "
          f"output {out.decode()!r}, errors {err.decode()!r}")
    failures = []
    if child.returncode != 0x3A:
        failures.append(f"the program ended with status {child.returncode}, not 58 (STATUS_CONTROL_C_EXIT's low byte)")
    if names != ["data.bin"]:
        failures.append(f"the folder holds {names}, not the file alone")
    if contents != b"old":
        failures.append("the old file was not kept")
    if failures:
        print("FAILED: " + "; ".join(failures))
        return 1
    print("the interrupted write left the old file and no temporary file")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
