#!/usr/bin/env python3
"""The pictures in docs/ are what the README's commands make. Every command
line in the README's code that writes a picture into docs/ (a .png or .svg
named there) is run as written from the top of the source tree, with the
picture going to a folder of its own instead and the builds' folders in
place of build/default and build/windows, and what it makes is compared
with the picture in docs/: an SVG byte for byte, a PNG pixel for pixel (a
picture listed in TOLERANCES within what is stated there). Every picture in
docs/ must be shown in the README and made by exactly one such command.

A command that names build/windows runs with the Windows build (on Wine);
any other with the Linux build. Each run checks the commands of the builds it
is given.

usage: docs_pictures_test.py SOURCE WORK [--linux-build DIR] [--windows-build DIR]
"""

import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "windows"))
from png_pixels import read_png  # noqa: E402

PICTURE = r"docs/([A-Za-z0-9_.-]+\.(?:png|svg))"
# A picture whose pixels may differ from the committed one, and by how much:
# each channel by at most `levels`, in at most `pixels` pixels. None so far:
# the Wine pictures come out the same on every run with the same Wine and its
# fonts (fonts-wine), so they are compared exactly too.
TOLERANCES = {}


def code_lines(readme):
    """The README's command lines: indented code and fenced blocks, a line
    continued with a backslash joined to the next."""
    lines, fenced, pending = [], False, ""
    for line in readme.splitlines():
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if not fenced and not line.startswith("    "):
            pending = ""
            continue
        text = pending + line.strip()
        if text.endswith("\\"):
            pending = text[:-1] + " "
            continue
        pending = ""
        lines.append(text)
    return lines


def picture_commands(readme):
    """{picture: [commands that write it]}."""
    commands = {}
    for line in code_lines(readme):
        for name in re.findall(r"(?<![\w/.])" + PICTURE, line):
            commands.setdefault(name, []).append(line)
    return commands


class Check:
    def __init__(self, source, work, builds):
        self.source = source
        self.work = work
        self.builds = builds  # {"default": dir, "windows": dir}
        self.failures = []
        self.compared = 0

    def run_command(self, name, command):
        """The command as written, the picture written into WORK and the
        builds' folders in place of the README's."""
        remade = os.path.join(self.work, name)
        if os.path.exists(remade):
            os.remove(remade)
        line = re.sub(r"(?<![\w/.])docs/(?=" + re.escape(name) + r"(?![\w.-]))", self.work + "/", command)
        for preset, folder in self.builds.items():
            line = re.sub(r"(?<![\w/.])build/" + preset + r"(?![\w-])", folder, line)
        done = subprocess.run(["bash", "-o", "pipefail", "-c", line], cwd=self.source, capture_output=True,
                              text=True, timeout=600)
        if done.returncode != 0 or not os.path.isfile(remade):
            self.failures.append(f"{name}: the README's command failed (status {done.returncode}):\n  {line}\n"
                                 f"{done.stdout}{done.stderr}")
            return None
        return remade

    def compare(self, name, command):
        remade = self.run_command(name, command)
        if remade is None:
            return
        self.compared += 1
        committed = os.path.join(self.source, "docs", name)
        if name.endswith(".svg"):
            self.compare_text(name, committed, remade)
        else:
            self.compare_pixels(name, committed, remade)

    def compare_text(self, name, committed, remade):
        with open(committed, encoding="utf-8") as a, open(remade, encoding="utf-8") as b:
            old, new = a.read(), b.read()
        if old == new:
            return
        # The SVG's elements one a line, so that the difference shows where.
        split = [re.sub(">", ">\n", text).splitlines(True) for text in (old, new)]
        diff = "".join(list(difflib.unified_diff(*split, "docs/" + name, "remade", n=0))[:30])
        self.failures.append(f"{name} is not what the README's command makes (remade: {remade}):\n{diff}")

    def compare_pixels(self, name, committed, remade):
        (w, h, old), (w2, h2, new) = read_png(committed), read_png(remade)
        if (w, h) != (w2, h2):
            self.failures.append(f"{name}: docs/ has {w}x{h} pixels, the README's command makes {w2}x{h2} "
                                 f"(remade: {remade})")
            return
        differing = [i for i in range(w * h) if old[4 * i:4 * i + 4] != new[4 * i:4 * i + 4]]
        if not differing:
            return
        levels = max(abs(old[4 * i + c] - new[4 * i + c]) for i in differing for c in range(4))
        allowed = TOLERANCES.get(name)
        if allowed and len(differing) <= allowed["pixels"] and levels <= allowed["levels"]:
            return
        xs, ys = [i % w for i in differing], [i // w for i in differing]
        self.failures.append(f"{name}: {len(differing)} of {w * h} pixels differ from what the README's command "
                             f"makes, by up to {levels} levels, within x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)} "
                             f"(remade: {remade})")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source")
    parser.add_argument("work")
    parser.add_argument("--linux-build")
    parser.add_argument("--windows-build")
    options = parser.parse_args(argv[1:])
    builds = {}
    if options.linux_build:
        builds["default"] = os.path.abspath(options.linux_build)
    if options.windows_build:
        builds["windows"] = os.path.abspath(options.windows_build)
    if not builds:
        parser.error("give --linux-build, --windows-build or both")

    with open(os.path.join(options.source, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    commands = picture_commands(readme)
    shown = set(re.findall(r"\]\(" + PICTURE + r"\)", readme))
    pictures = sorted(n for n in os.listdir(os.path.join(options.source, "docs")) if re.fullmatch(r".+\.(png|svg)", n))
    work = os.path.abspath(options.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    check = Check(os.path.abspath(options.source), work, builds)
    for name in pictures:
        if name not in shown:
            check.failures.append(f"docs/{name} is not shown in the README")
        if len(commands.get(name, [])) != 1:
            check.failures.append(f"docs/{name} is written by {len(commands.get(name, []))} of the README's "
                                  "commands, not by one")
    for name in sorted(set(commands) - set(pictures)):
        check.failures.append(f"the README's command writes docs/{name}, which docs/ does not have")
    for name in pictures:
        found = commands.get(name, [])
        if len(found) != 1:
            continue
        platform = "windows" if re.search(r"(?<![\w/.])build/windows(?![\w-])", found[0]) else "default"
        if platform in builds:
            check.compare(name, found[0])
            print(f"compared: docs/{name}", flush=True)
    if check.failures:
        print("\n\n".join(check.failures))
        return 1
    print(f"the {check.compared} pictures in docs/ that these builds make are what the README's commands make")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
