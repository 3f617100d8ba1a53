#!/usr/bin/env python3
"""Names beyond the code page on a console: texhost.exe writes UTF-8, and a
console shows it as such only when its code page is UTF-8 and each character
reaches it in one write; what is typed there reaches the commands in UTF-8.
Under a pseudo-terminal Wine gives the program a console that passes what it
shows on to the terminal in UTF-8, and what the terminal sends on as typed
text, so names must arrive at either end as written, on standard output and
on standard error alike. (At the console's own code page, 437 here, Ωé日本
reached the terminal as ╬⌐├⌐µùÑµ£¼, and typed into an edit script's save it
was refused as no UTF-8.)

usage: console_text_test.py WINE_RUNNER WINE_PREFIX TEXHOST_EXE WORK
"""

import fcntl
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import termios
import time
import tty

NAME = "Ωé日本"
TIMEOUT_S = 120  # only turns a hang into a failure


def run_on_console(command, cwd, typed=""):
    """The program's exit status and the text it showed on the terminal,
    without the escape sequences that draw it.
    What is typed is there before the program starts, with the terminal raw,
    so that each carriage return reaches the console as the Enter key."""
    terminal, program_side = pty.openpty()
    tty.setraw(program_side)
    os.write(terminal, typed.encode())
    program = subprocess.Popen(command, cwd=cwd, stdin=program_side, stdout=program_side, stderr=program_side,
                               start_new_session=True, preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(program_side)
    shown = b""
    limit = time.monotonic() + TIMEOUT_S
    while time.monotonic() < limit:
        ready, _, _ = select.select([terminal], [], [], 1)
        if not ready:
            continue
        try:
            data = os.read(terminal, 65536)
        except OSError:  # the terminal's other end closed with the program
            break
        if not data:
            break
        shown += data
    else:
        program.kill()
    status = program.wait(timeout=TIMEOUT_S)
    os.close(terminal)
    return status, re.sub(rb"\x1b\[[?0-9;]*[A-Za-z]", b"", shown)


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    runner, prefix, texhost, work = argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    wine = [runner, prefix, texhost]
    made = subprocess.run(wine + ["scene", "new", "--name", NAME, f"{NAME}.txs"], cwd=work, capture_output=True,
                          timeout=TIMEOUT_S)
    if made.returncode != 0:
        sys.exit(f"FAILED: scene new: {made.stderr.decode('utf-8', 'backslashreplace')}")

    # An edit script typed at the console ends at its first error.
    typed_script = f"save {NAME}-typed.txs\rpick x 1,2,3\rsave {NAME}-typed.txs\rend of the script\r"
    # What each case must show, each part whole. The console echoes a typed
    # line when the program's reader takes it, and that reader reads ahead
    # on a thread of its own: the echo of a line may come before or after
    # the answer to the line above it.
    cases = [
        ("scene show (standard output)", ["scene", "show", f"{NAME}.txs"], "", 0, [f'slot "{NAME}": object 0']),
        ("a missing file (standard error)", ["scene", "show", f"{NAME}-missing.txs"], "", 1,
         [f"texhost: error: {NAME}-missing.txs: cannot open"]),
        ("a point typed in full-width digits", ["eval"], "1,2,3\r１,２,３\r", 1,
         ["１,２,３\r\n", "0.550000012 0.600000024 0.649999976 1 0.600000024\r\n",
          "texhost: error: standard input line 2: point １,２,３: '１' is not a finite number\r\n"]),
        ("an edit script that saves a name typed", ["edit"], typed_script, 1,
         ["texhost: error: standard input line 4: unknown command 'end'"]),
    ]
    failures = []
    for label, args, typed, status, parts in cases:
        code, shown = run_on_console(wine + args, work, typed)
        missing = [part.encode() for part in parts if part.encode() not in shown]
        if code != status or missing:
            failures.append(f"{label}: status {code} (expected {status}); the terminal was shown\n  {shown!r}\n"
                            f"  which does not hold {missing!r}")
    if f"{NAME}-typed.txs" not in os.listdir(work):
        failures.append(f"the edit script typed saved no {NAME}-typed.txs: {os.listdir(work)}")
    if failures:
        print("FAILED:\n" + "\n".join(failures))
        return 1
    print(f"the console showed {NAME} on standard output and standard error, and took it typed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
