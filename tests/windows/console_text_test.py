#!/usr/bin/env python3
"""Names beyond the code page on a console: texhost.exe writes UTF-8, and a
console shows it as such only when its code page is UTF-8 and each character
reaches it in one write. Under a pseudo-terminal Wine gives the program a
console that passes what it shows on to the terminal in UTF-8, so the names
must arrive there as written, on standard output and on standard error
alike. (At the console's own code page, 437 here, Ωé日本 reached the terminal
as ╬⌐├⌐µùÑµ£¼.)

usage: console_text_test.py WINE_RUNNER WINE_PREFIX TEXHOST_EXE WORK
"""

import os
import pty
import select
import shutil
import subprocess
import sys
import time

NAME = "Ωé日本"
TIMEOUT_S = 120  # only turns a hang into a failure


def run_on_console(command, cwd):
    """The program's exit status and everything it showed on the terminal."""
    pid, terminal = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.execvp(command[0], command)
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
        os.kill(pid, 9)
    _, status = os.waitpid(pid, 0)
    os.close(terminal)
    return os.waitstatus_to_exitcode(status), shown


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

    failures = []
    expected = {
        "scene show (standard output)": (["scene", "show", f"{NAME}.txs"], 0, f'slot "{NAME}": object 0'),
        "a missing file (standard error)": (["scene", "show", f"{NAME}-missing.txs"], 1,
                                            f"texhost: error: {NAME}-missing.txs: cannot open"),
    }
    for label, (args, status, text) in expected.items():
        code, shown = run_on_console(wine + args, work)
        if code != status or text.encode() not in shown:
            failures.append(f"{label}: status {code} (expected {status}); the terminal was shown\n  {shown!r}\n"
                            f"  which does not hold {text.encode()!r}")
    if failures:
        print("FAILED:\n" + "\n".join(failures))
        return 1
    print(f"the console showed {NAME} on standard output and standard error")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
