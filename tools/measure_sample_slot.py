#!/usr/bin/env python3
"""Measures how closely the sample slot of `texhost.exe edit --window` follows
a drag: drives a drag of the X colour (or of a spinner) through standard
input at a steady rate, as a person's picker (or pointer) would send it, with
--slot-log, then reads the log and prints the pictures a second and the
latency from each change to its picture on screen.

    tools/measure_sample_slot.py [--rate 60] [--seconds 4] [--object NAME] [--log FILE]
                                 [--open SLOT]... [--control NAME] [-- EXTRA...]

--open goes down into the sub-map of SLOT first (again for each), so that the
drag is at that map's level, which the slot then shows. --control names the
swatch or spinner dragged: x (the default, a colour from red to green) or a
spinner such as offset.x or size (from 0 to 10). Run from the top of the source
tree after the windows build. EXTRA goes to texhost.exe edit (texture options
such as --map x=checker)."""

import argparse
import statistics
import subprocess
import sys
import time


def summarise(log_path):
    changes, shown = [], []
    for line in open(log_path):
        event, at, generation, *rest = line.split()
        if event == "change":
            changes.append((float(at), int(generation)))
        elif event == "shown":
            shown.append((float(at), int(generation), float(rest[0])))
    drag = [s for s in shown if s[1] > 2]  # pictures 1 and 2: the texture as it opened, on its object
    latencies = []
    for at, generation in changes:
        later = [s[0] for s in shown if s[1] >= generation]
        if later and generation > 2:
            latencies.append(later[0] - at)
    span = (drag[-1][0] - drag[0][0]) / 1000.0
    print(f"changes logged: {len(changes) - 1}, pictures shown: {len(drag)} over {span:.2f} s")
    print(f"pictures a second: {(len(drag) - 1) / span:.1f}")
    print(f"latency ms: median {statistics.median(latencies):.1f}, "
          f"90th {sorted(latencies)[int(0.9 * (len(latencies) - 1))]:.1f}, worst {max(latencies):.1f}")
    renders = [s[2] for s in drag]
    print(f"render ms: median {statistics.median(renders):.1f}, worst {max(renders):.1f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rate", type=float, default=60.0, help="drag steps a second")
    parser.add_argument("--seconds", type=float, default=4.0)
    parser.add_argument("--object", default="sphere")
    parser.add_argument("--log", default="build/windows/slot.log")
    parser.add_argument("--open", action="append", default=[], help="a slot whose sub-map to go into")
    parser.add_argument("--control", default="x", help="the swatch or spinner to drag")
    parser.add_argument("extra", nargs="*")
    args = parser.parse_args()
    command = ["tools/wine/run-on-wine", "build/windows/wine-prefix", "build/windows/bin/texhost.exe", "edit",
               "--window", "--slot-log", args.log] + args.extra
    texhost = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    send = lambda line: (texhost.stdin.write(line + "\n"), texhost.stdin.flush())
    # The drag starts once the window runs and shows its first picture.
    send(f"object {args.object}")
    for slot in args.open:
        send(f"open {slot}")
    send("paint")
    send(f"locate {args.control}")
    while not texhost.stdout.readline().startswith("sample-slot"):
        pass
    swatch = args.control in ("origin", "x", "y", "z") or args.control.startswith("color")
    send(f"press {args.control}")
    steps = int(args.rate * args.seconds)
    start = time.monotonic()
    for i in range(steps):
        share = i / max(steps - 1, 1)
        red = int(255 * share)
        send(f"move {args.control} " + (f"{red},{255 - red},128" if swatch else f"{10 * share:.4f}"))
        time.sleep(max(0.0, start + (i + 1) / args.rate - time.monotonic()))
    send(f"release {args.control}")
    send("paint")
    texhost.stdin.close()
    if texhost.wait() != 0:
        sys.exit("texhost.exe failed")
    summarise(args.log)


if __name__ == "__main__":
    main()
