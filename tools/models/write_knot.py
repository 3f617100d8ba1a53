#!/usr/bin/env python3
"""Writes a trefoil knot, a tube of quads with a normal at every vertex, as a
Wavefront OBJ file with +Y up, as most programs write them: a model of the
kind a person brings, for the README's picture of a model from a file.

usage: write_knot.py OUT.obj
"""

import math
import sys

ALONG, AROUND = 300, 24  # quads along the knot and around the tube
TUBE = 0.45


def centre(t):
    """The knot's centre line, Z up."""
    return (math.sin(t) + 2 * math.sin(2 * t), math.cos(t) - 2 * math.cos(2 * t), -math.sin(3 * t))


def normalized(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def ring_frames():
    """A frame (tangent, and two axes across the tube) at each step along the
    knot, carried along so that the tube does not twist."""
    frames = []
    axis = (0.0, 0.0, 1.0)
    for i in range(ALONG):
        t = 2 * math.pi * i / ALONG
        ahead, behind = centre(t + 1e-4), centre(t - 1e-4)
        tangent = normalized(tuple(a - b for a, b in zip(ahead, behind)))
        side = normalized(cross(tangent, axis))
        axis = cross(side, tangent)
        frames.append((centre(t), side, axis))
    return frames


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    lines = ["# a trefoil knot, +Y up"]
    normals = []
    for point, side, axis in ring_frames():
        for k in range(AROUND):
            a = 2 * math.pi * k / AROUND
            n = tuple(math.cos(a) * s + math.sin(a) * u for s, u in zip(side, axis))
            x, y, z = (p + TUBE * c for p, c in zip(point, n))
            lines.append("v %.6f %.6f %.6f" % (x, z, -y))  # Z up becomes Y up
            normals.append("vn %.6f %.6f %.6f" % (n[0], n[2], -n[1]))
    lines += normals
    # Each ring joins the next, the last the first.
    for i in range(ALONG):
        for k in range(AROUND):
            corners = [(i, k), (i, k + 1), (i + 1, k + 1), (i + 1, k)]
            ids = [1 + (r % ALONG) * AROUND + c % AROUND for r, c in corners]
            lines.append("f " + " ".join("%d//%d" % (v, v) for v in ids))
    with open(argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv)
