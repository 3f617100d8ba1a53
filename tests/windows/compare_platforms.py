#!/usr/bin/env python3
"""Runs the same texhost commands on the Linux build and on the Windows build
under Wine and compares what they give, byte for byte: exit status, standard
output and standard error, the scene files each writes (and what the other
platform reads from them), and the pixels of each rendered picture.

usage: compare_platforms.py LINUX_BUILD WINDOWS_TEXHOST WINE_RUNNER WINE_PREFIX CORPUS WORK
"""

import concurrent.futures
import difflib
import itertools
import json
import math
import os
import shutil
import struct
import subprocess
import sys

from png_pixels import read_png


def text(output):
    """A program's output for a message: UTF-8, with any other byte escaped."""
    return output.decode("utf-8", "backslashreplace")


class Platform:
    def __init__(self, name, command, program_files):
        """`command` runs the program, its last word; `program_files` are the
        program and the libraries it needs beside it."""
        self.name = name
        self.command = command
        self.program_files = program_files

    def installed_in(self, folder):
        """The same program with its libraries copied into `folder`."""
        os.makedirs(folder, exist_ok=True)
        for file in self.program_files:
            shutil.copy2(file, folder)
        program = os.path.join(folder, os.path.basename(self.command[-1]))
        return Platform(self.name, self.command[:-1] + [program], [])

    def run(self, args, stdin=b"", output=None):
        """Standard output is collected, or goes to the file named `output`."""
        if output is None:
            done = subprocess.run(self.command + args, input=stdin, capture_output=True, timeout=300)
            return done.returncode, done.stdout, done.stderr
        with open(output, "wb") as out:
            done = subprocess.run(self.command + args, input=stdin, stdout=out, stderr=subprocess.PIPE, timeout=300)
        return done.returncode, b"", done.stderr


# Points in, on and outside the default box (-10..10), the blends' corners,
# centre and faces among them.
COORDINATES = ["-15", "-10", "-3.5", "0", "2.25", "10", "15.5"]
GRID = [",".join(p) for p in itertools.product(COORDINATES, repeat=3)]
ODD_POINTS = ["1e-7,-1e-7,0", "9.999999,-9.999999,0.1", "3.14159274,2.71828175,1.41421354", "-0,0,-0"]
POINTS = GRID + ODD_POINTS

# Lines as a person or a program may write them: exponents, subnormals, signs,
# hexadecimal, blanks, CR LF line ends, a last line without its end; then
# random points of every size.
ODD_LINES = ("1e-39,-1.4e-45,0\r\n+2.5e1,-0x1.8p3,1E-5\n\n  7 , -8 ,\t9 \r\n3.4e38,-3.4e38,1.17549435e-38\n"
             "0.1,0.2,0.3\n.5,5.,-.5\n1e-7,-1e-7,1e-30\n-0,0,-0")


def random_points(count):
    random = __import__("random").Random(20261222)
    lines = []
    for _ in range(count):
        scale = 10.0 ** random.randint(-8, 3)
        lines.append(",".join(random.choice(("%.9g", "%.3f", "%r", "%e")) % random.uniform(-scale, scale)
                              for _ in range(3)))
    return "\n".join(lines) + "\n"


TEXTURES = {
    "default": [],
    "colours": ["--color", "origin=0.2,0.1,0.05", "--color", "x=1,0.5,0", "--color", "y=0,0.25,1",
                "--color", "z=0.9,0.9,0.1"],
    "box": ["--box", "-1,-2,-3,4,5,6.5", "--color", "x=0.3,0.7,0.9"],
    "checker": ["--map", "x=checker:size=4:color1=0.1,0.2,0.3:color2=1,1,0"],
    "noise": ["--map", "y=noise:size=3.5:color2=0.5,1,0.25", "--map", "origin=noise"],
    "trihue": ["--map", "z=trihue:origin=1,1,1:x=0,0,1", "--color", "y=0.5,0.5,0.5"],
    "all maps": ["--map", "origin=checker:size=7", "--map", "x=noise:size=2", "--map", "y=trihue",
                 "--map", "z=checker:size=0"],
    "animated": ["--animate", "x=400:1,1,1", "--animate", "z=-200:0,1,0", "--animate", "origin=1000:0.5,0.25,1"],
    "animated map": ["--map", "y=noise:size=6", "--animate", "x=600:0,0,1"],
}
TIMES = ["-400", "-200", "0", "100", "200", "399", "400", "1000", "6000"]


def lumpy_sphere_obj():
    """A sphere of quads with triangles at its poles, dented so that it is no
    sphere, Z up; normals given for its upper half only, so that the lower
    half's are smoothed from the faces; and an octagon above it, by relative
    indices."""
    rings, segments = 12, 16
    lines, normals = ["v 0 0 1.2"], []
    for r in range(1, rings):
        polar = math.pi * r / rings
        for k in range(segments):
            azimuth = 2 * math.pi * k / segments
            radius = 1 + 0.15 * math.sin(3 * azimuth) * math.sin(polar)
            x, y, z = (radius * math.sin(polar) * math.cos(azimuth), radius * math.sin(polar) * math.sin(azimuth),
                       radius * math.cos(polar))
            lines.append("v %.7f %.7f %.7f" % (x, y, z))
            normals.append("vn %.7f %.7f %.7f" % (x, y, z))
    lines.append("v 0 0 -1")
    lines += normals
    south = 2 + (rings - 1) * segments
    at = lambda r, k: 2 + (r - 1) * segments + k % segments
    for k in range(segments):
        lines.append("f 1 %d %d" % (at(1, k), at(1, k + 1)))
        lines.append("f %d %d %d" % (south, at(rings - 1, k + 1), at(rings - 1, k)))
    for r in range(1, rings - 1):
        for k in range(segments):
            corners = (at(r, k), at(r + 1, k), at(r + 1, k + 1), at(r, k + 1))
            if r < rings // 2:
                lines.append("f " + " ".join("%d//%d" % (c, c - 1) for c in corners))
            else:
                lines.append("f %d %d %d %d" % corners)
    for k in range(8):
        lines.append("v %.7f %.7f 1.25" % (0.5 * math.cos(math.pi * k / 4), 0.5 * math.sin(math.pi * k / 4)))
    lines.append("f " + " ".join(str(i - 8) for i in range(8)))
    return "\n".join(lines) + "\n"


def two_node_glb():
    """A .glb of a tetrahedron with normals, placed by two nodes: one turned
    and scaled, one moved, under a parent given as a matrix."""
    positions = [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1)]
    normals = [(-0.57735, -0.57735, -0.57735), (1, 0, 0), (0, 1, 0), (0, 0, 1)]
    indices = [0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3]
    data = b"".join(struct.pack("<3f", *p) for p in positions) + b"".join(struct.pack("<3f", *n) for n in normals)
    data += struct.pack("<12H", *indices)
    gltf = {
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"children": [1, 2], "matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, 0, 0, 1]},
                  {"mesh": 0, "rotation": [0, 0.3826834, 0, 0.9238795], "scale": [1.5, 0.5, 1]},
                  {"mesh": 0, "translation": [2, 0.25, -1]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2}]}],
        "buffers": [{"byteLength": len(data)}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 48},
                        {"buffer": 0, "byteOffset": 96, "byteLength": 24}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
                      {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
                      {"bufferView": 2, "componentType": 5123, "count": 12, "type": "SCALAR"}],
    }
    text = json.dumps(gltf).encode()
    text += b" " * (-len(text) % 4)
    data += b"\0" * (-len(data) % 4)
    return (b"glTF" + struct.pack("<II", 2, 12 + 8 + len(text) + 8 + len(data)) + struct.pack("<I", len(text)) + b"JSON"
            + text + struct.pack("<I", len(data)) + b"BIN\0" + data)


class Tally:
    """What one case compared, and the differences it found."""

    def __init__(self):
        self.commands = 0
        self.points = 0
        self.pictures = 0
        self.pixels = 0
        self.scene_files = 0
        self.failures = []

    def add(self, other):
        for name in ("commands", "points", "pictures", "pixels", "scene_files", "failures"):
            setattr(self, name, getattr(self, name) + getattr(other, name))


class Comparison:
    """Cases run side by side on a pool; each reports in the order given."""

    def __init__(self, linux, windows, corpus, work, pool):
        self.linux = linux
        self.windows = windows
        self.corpus = corpus
        self.work = work
        self.pool = pool
        self.cases = []

    def folder(self, platform):
        return os.path.join(self.work, platform.name)

    def expand(self, text, platform):
        return text.replace("{out}", self.folder(platform))

    def run_both(self, tally, label, args, stdin, output=None):
        """Runs the command on both platforms, with {out} in its arguments and
        input naming each one's own folder; the results, and whether they
        agree."""
        results = [p.run([self.expand(a, p) for a in args], self.expand(stdin, p).encode(), output)
                   for p in (self.linux, self.windows)]
        tally.commands += 1
        return results, self.check_same(tally, label, results[0], results[1])

    def check_same(self, tally, label, linux, windows):
        problems = []
        for what, a, b in zip(("exit status", "standard output", "standard error"), linux, windows):
            if a == b:
                continue
            if isinstance(a, int):
                problems.append(f"  {what}: Linux {a}, Windows {b}")
                continue
            diff = difflib.unified_diff(text(a).splitlines(True), text(b).splitlines(True),
                                        "Linux", "Windows", n=1)
            problems.append(f"  {what} differs:\n" + "".join("    " + line for line in itertools.islice(diff, 40)))
        if problems:
            tally.failures.append(f"{label}:\n" + "\n".join(problems))
        return not problems

    def case(self, label, args, stdin="", status=0, points=0, pictures=(), scenes=(), output=None):
        """One command on both platforms, which must end with `status`, then
        the pictures and scene files it wrote, named relative to each
        platform's output folder; `output` names where standard output goes
        instead of being compared."""
        def compare():
            tally = Tally()
            self.compare_case(tally, label, args, stdin, status, pictures, scenes, output)
            if not tally.failures:
                tally.points += points
            return tally
        self.cases.append((label, self.pool.submit(compare)))

    def compare_case(self, tally, label, args, stdin, status, pictures, scenes, output):
        results, same = self.run_both(tally, label, args, stdin, output)
        if not same or results[0][0] != status:
            if same:
                tally.failures.append(f"{label}: exit status {results[0][0]} on both platforms, {status} expected:\n"
                                      f"  {text(results[0][2])}")
            return
        for picture in pictures:
            if self.written_by_both(tally, f"{label}: {picture}", picture):
                self.compare_pictures(tally, f"{label}: {picture}", picture)
        for scene in scenes:
            if self.written_by_both(tally, f"{label}: {scene}", scene):
                self.exchange_scene(tally, f"{label}: {scene}", scene)

    def written_by_both(self, tally, label, name):
        missing = [p.name for p in (self.linux, self.windows) if not os.path.isfile(os.path.join(self.folder(p), name))]
        if missing:
            tally.failures.append(f"{label}: not written on {' and '.join(missing)}")
        return not missing

    def compare_pictures(self, tally, label, name):
        pictures = [read_png(os.path.join(self.folder(p), name)) for p in (self.linux, self.windows)]
        (width, height, linux), (w, h, windows) = pictures
        if (width, height) != (w, h):
            tally.failures.append(f"{label}: Linux {width}x{height}, Windows {w}x{h}")
            return
        tally.pictures += 1
        tally.pixels += width * height
        differing = [i for i in range(width * height) if linux[4 * i:4 * i + 4] != windows[4 * i:4 * i + 4]]
        if not differing:
            return
        lines = [f"{label}: {len(differing)} of {width * height} pixels differ (x,y: Linux RGBA, Windows RGBA)"]
        for i in differing[:10]:
            lines.append(f"  {i % width},{i // width}: {tuple(linux[4 * i:4 * i + 4])}, {tuple(windows[4 * i:4 * i + 4])}")
        tally.failures.append("\n".join(lines))

    def exchange_scene(self, tally, label, name):
        """A scene written by either platform: the same bytes, and every reader
        describes either file alike."""
        files = [os.path.join(self.folder(p), name) for p in (self.linux, self.windows)]
        contents = [open(f, "rb").read() for f in files]
        tally.scene_files += 1
        if contents[0] != contents[1]:
            first = next((i for i, (a, b) in enumerate(zip(*contents)) if a != b), min(map(len, contents)))
            tally.failures.append(f"{label}: the scene files differ from offset {first} on (Linux {len(contents[0])} "
                                  f"bytes, Windows {len(contents[1])})")
        shows = {}
        for reader, written in itertools.product((self.linux, self.windows), (self.linux, self.windows)):
            path = os.path.join(self.folder(written), name)
            shows[(reader.name, written.name)] = reader.run(["scene", "show", path])
        tally.commands += 2  # on each platform
        reference = shows[("linux", "linux")]
        if reference[0] != 0:
            tally.failures.append(f"{label}: Linux cannot show its own scene:\n  {text(reference[2])}")
        for (reader, written), shown in shows.items():
            self.check_same(tally, f"{label}: scene show by {reader} of the file written on {written}", reference, shown)

    def run(self):
        """Every case, each listed with its result as it ends; the sum."""
        for platform in (self.linux, self.windows):
            shutil.rmtree(self.folder(platform), ignore_errors=True)
            os.makedirs(self.folder(platform))
        self.submit_cases()
        total = Tally()
        for label, job in self.cases:
            tally = job.result()
            print(("same:      " if not tally.failures else "DIFFERENT: ") + label, flush=True)
            total.add(tally)
        return total

    def submit_cases(self):
        self.case("info", ["info"])
        self.case("--version", ["--version"])
        self.evaluations()
        for name, options in TEXTURES.items():
            if "--box" not in options:  # the tree has no box
                self.case(f"tree ({name})", ["tree"] + options)
        self.scenes()
        self.edits()
        self.renders()
        self.models()
        self.errors()
        self.unicode_names()

    def evaluations(self):
        for name, options in TEXTURES.items():
            self.case(f"eval ({name}), points as arguments", ["eval"] + options + ["--"] + POINTS, points=len(POINTS))
        stdin = "".join(p + "\n" for p in POINTS)
        for time in TIMES:
            for name in ("animated", "animated map", "trihue"):
                self.case(f"eval ({name}) at {time}, points on standard input",
                          ["eval", "--time", time] + TEXTURES[name], stdin, points=len(POINTS))
        self.case("eval, odd lines on standard input", ["eval"], ODD_LINES, points=8)
        many = random_points(20000)
        for name in ("default", "box", "all maps"):
            self.case(f"eval ({name}), 20000 random points on standard input", ["eval"] + TEXTURES[name], many,
                      points=20000)
        for scene in self.corpus_scenes():
            for time in ("0", "300"):
                self.case(f"eval --scene {os.path.basename(scene)} at {time}",
                          ["eval", "--scene", scene, "--time", time, "--"] + GRID, points=len(GRID))

    def corpus_scenes(self):
        return sorted(os.path.join(self.corpus, f) for f in os.listdir(self.corpus))

    def scenes(self):
        for scene in self.corpus_scenes():
            self.case(f"scene show {os.path.basename(scene)}", ["scene", "show", scene])
        self.case("scene new (colours, keys, maps)",
                  ["scene", "new", "--name", "Cross \"quoted\" \\ name"] + TEXTURES["colours"] + TEXTURES["animated"]
                  + ["--map", "x=checker:size=3", "--map", "z=trihue:y=1,0,1", "{out}/new.txs"],
                  scenes=["new.txs"])
        self.case("scene new --scene (animated.txs, recoloured)",
                  ["scene", "new", "--scene", os.path.join(self.corpus, "animated.txs"), "--color", "y=0.1,0.2,0.3",
                   "{out}/from_scene.txs"], scenes=["from_scene.txs"])

    EDIT_SCRIPTS = {
        "show": "show\n",
        "pick, drag, undo, redo": "pick x 10,20,30\ndrag y 1,2,3 40,50,60 200,100,0\nshow\nundo\nshow\nredo\n"
                                  "drag z 9,9,9 cancel\nshow\n",
        "maps and animation": "map x checker:size=4\nmap origin trihue\nanimate on\ntime 400\npick y 255,0,255\n"
                              "time 200\nshow\nmap x none\nundo\nundo\nshow\nanimate off\ntime 0\nshow\n",
        "set, paint, retarget, close": "set z 12,34,56\nshow\npaint\nshow\nretarget\nshow\nclose\nshow\n",
        "save": "pick origin 128,64,32\nmap z noise:size=2\nanimate on\ntime 600\npick x 0,0,0\nsave {out}/edited.txs\n"
                "show\n",
    }

    def edits(self):
        for name, script in self.EDIT_SCRIPTS.items():
            scenes = ["edited.txs"] if "save" in script else []
            self.case(f"edit ({name})", ["edit"], script, scenes=scenes)
        self.case("edit --scene submaps.txs", ["edit", "--scene", os.path.join(self.corpus, "submaps.txs")],
                  "show\nundo\nmap y none\nshow\n")

    RENDERS = [
        ("sphere, lit, the default size", []),
        ("every object, flat, 4 samples", ["--object", "all", "--size", "128x128", "--samples", "4", "--shading", "flat"]),
        ("torus, lit, 9 samples, checker", ["--object", "torus", "--size", "128x96", "--samples", "9",
                                            "--map", "x=checker:size=0.5:color2=1,1,0"]),
        ("teapot, flat, noise and trihue", ["--object", "teapot", "--size", "80x64", "--shading", "flat",
                                            "--map", "origin=noise:size=0.4", "--map", "y=trihue:x=0,1,1"]),
        ("box, orthographic, lit", ["--object", "box", "--size", "64x64", "--ortho", "3"]),
        ("teapot, lit, 16 samples, animated maps", ["--object", "teapot", "--size", "128x128", "--samples", "16",
                                                   "--time", "450"] + TEXTURES["animated map"]),
        ("cylinder, sRGB, background, 2 samples", ["--object", "cylinder", "--size", "64x72", "--srgb", "--samples", "2",
                                                   "--background", "0.2,0.4,0.6"]),
        ("sphere, animated, one thread", ["--size", "64x64", "--time", "300", "--threads", "1"] + TEXTURES["animated"]),
        ("every object, lit, the submaps scene", ["--object", "all", "--size", "96x96", "--samples", "16",
                                                  "--scene", "{corpus}/submaps.txs"]),
    ]

    def renders(self):
        for index, (name, options) in enumerate(self.RENDERS):
            picture = f"render{index}.png"
            options = [o.replace("{corpus}", self.corpus) for o in options]
            self.case(f"render ({name})", ["render"] + options + ["-o", "{out}/" + picture], pictures=[picture])
        self.case("render --frames 0-2 (torus, animated)",
                  ["render", "--object", "torus", "--size", "48x48", "--frames", "0-2", "-o", "{out}/frames.png"]
                  + TEXTURES["animated"], pictures=[f"frames_{n:04d}.png" for n in range(3)])

    def models(self):
        """Models in files written here, which both platforms read: each one's
        renders, and the refusals of damaged ones."""
        folder = os.path.join(self.work, "models")
        os.makedirs(folder, exist_ok=True)
        files = {"lumpy.obj": lumpy_sphere_obj().encode(), "nodes.glb": two_node_glb()}
        files["cut.glb"] = files["nodes.glb"][:-5]
        files["nan.obj"] = b"v 0 0 0\nv 1 0 0\nv 0 1 nan\nf 1 2 3\n"
        files["far.obj"] = b"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n"
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
        model = lambda name: os.path.join(folder, name)
        renders = [
            ("an OBJ file, lit, 4 samples", ["--object", model("lumpy.obj"), "--up", "z", "--samples", "4"]),
            ("an OBJ file, Y up, flat, a checker", ["--object", model("lumpy.obj"), "--shading", "flat", "--size", "96x64",
                                                    "--map", "x=checker:size=0.3"]),
            ("a .glb file, lit, 9 samples", ["--object", model("nodes.glb"), "--samples", "9", "--size", "128x96"]),
            ("a .glb file, orthographic", ["--object", model("nodes.glb"), "--ortho", "4", "--size", "64x64"]),
        ]
        for index, (name, options) in enumerate(renders):
            picture = f"model{index}.png"
            self.case(f"render ({name})", ["render"] + options + ["-o", "{out}/" + picture], pictures=[picture])
        for name in ("cut.glb", "nan.obj", "far.obj", "missing.gltf"):
            self.case(f"render --object {name}", ["render", "--object", model(name), "-o", "{out}/never.png"], status=1)
        self.case("edit, object of a damaged file", ["edit"], f"show\nobject {model('cut.glb')}\n", status=1)

    def errors(self):
        """Refusals, whose messages are the program's own on both."""
        truncated = os.path.join(self.work, "truncated.txs")
        with open(os.path.join(self.corpus, "submaps.txs"), "rb") as f, open(truncated, "wb") as out:
            out.write(f.read()[:-7])
        self.case("scene show of a truncated scene", ["scene", "show", truncated], status=1)
        self.case("eval --scene of a truncated scene", ["eval", "--scene", truncated, "0,0,0"], status=1)
        self.case("eval, a point of two numbers", ["eval", "1,2"], status=2)
        self.case("eval, an unknown map", ["eval", "--map", "x=marble", "0,0,0"], status=2)
        self.case("eval, a bad point on standard input", ["eval"], "0,0,0\n1,nan,2\n", status=1)
        self.case("eval, a NUL byte on standard input", ["eval"], "0,0,0\n1,\x002,3\n", status=1)
        self.case("eval, a line over the limit on standard input", ["eval"], "0,0,0\n" + "1" * 5000 + "\n", status=1)
        self.case("edit, an unknown command", ["edit"], "show\nfrobnicate\n", status=1)
        self.case("render, a size too large", ["render", "--size", "9000x10", "-o", "{out}/never.png"], status=2)
        self.case("render, a picture too thin", ["render", "--size", "1x8192", "-o", "{out}/never.png"], status=2)
        # Whole numbers beyond 32 bits, which a Windows long cannot hold.
        for label, args in (("eval --time", ["eval", "--time", "2147483648", "0,0,0"]),
                            ("eval --animate", ["eval", "--animate", "x=-2147483649:1,1,1", "0,0,0"]),
                            ("render --size", ["render", "--size", "4294967304x8", "-o", "{out}/never.png"]),
                            ("render --frames", ["render", "--frames", "0-4294967296", "-o", "{out}/never.png"]),
                            ("render --threads", ["render", "--threads", "99999999999999999999", "-o", "{out}/never.png"]),
                            ("render --samples", ["render", "--samples", "+2147483649", "-o", "{out}/never.png"])):
            self.case(f"{label}, a number beyond 32 bits", args, status=2)
        self.case("edit's time, a number beyond 32 bits", ["edit"], "time 2147483648\n", status=1)
        for label, args, stdin in (("eval", ["eval", "1,2,3"], ""), ("eval from standard input", ["eval"], "1,2,3\n"),
                                   ("info", ["info"], ""), ("edit's show", ["edit"], "show\n")):
            self.case(f"{label}, standard output on a full device", args, stdin, status=1, output="/dev/full")

    # Greek, Latin-1, Cyrillic and Japanese: no code page has them all.
    UNICODE_FOLDER = "Ωé日本"
    # Deeper than Windows' MAX_PATH of 260 UTF-16 units, each name within the
    # 255 bytes that Linux takes.
    LONG_FOLDER = "Ω" * 100 + "/" + "long-" + "d" * 120
    LONG_NAME = "日本" * 40

    def unicode_names(self):
        """Names beyond any code page in arguments, scripts, scene text and
        paths, and paths longer than MAX_PATH."""
        for platform in (self.linux, self.windows):
            self.prepare_unicode_files(platform)
        folder = self.UNICODE_FOLDER
        self.case("render -o Ω.png", ["render", "--size", "16x16", "-o", "{out}/Ω.png"], pictures=["Ω.png"])
        self.case("render -o 日本.png", ["render", "--size", "16x12", "-o", "{out}/日本.png"], pictures=["日本.png"])
        self.case(f"render --frames into {folder}",
                  ["render", "--size", "16x16", "--frames", "1-2", "-o", f"{{out}}/{folder}/кадр.png"],
                  pictures=[f"{folder}/кадр_0001.png", f"{folder}/кадр_0002.png"])
        self.case("scene new --name Ωé日本 Ω日本.txs",
                  ["scene", "new", "--name", "Ωé日本 «ñ»", "--map", "x=checker", "{out}/Ω日本.txs"],
                  scenes=["Ω日本.txs"])
        self.case(f"eval --scene {folder}/сцена.txs", ["eval", "--scene", f"{{out}}/{folder}/сцена.txs", "1,2,3"])
        self.case(f"edit --scene {folder}/сцена.txs", ["edit", "--scene", f"{{out}}/{folder}/сцена.txs"], "show\n")
        self.case("edit, save Ω日本-edit.txs", ["edit"], "pick x 10,20,30\nsave {out}/Ω日本-edit.txs\n",
                  scenes=["Ω日本-edit.txs"])
        self.case(f"edit --script {folder}/скрипт.txt", ["edit", "--script", f"{{out}}/{folder}/скрипт.txt"],
                  scenes=[f"{folder}/из-скрипта.txs"])
        self.case(f"info --plugin {folder}/TRIHUE.DLT", ["info", "--plugin", f"{{out}}/{folder}/TRIHUE.DLT"])
        self.case("eval of full-width digits", ["eval", "１,２,３"], status=2)
        self.case("scene show of a missing Ωmissing.txs", ["scene", "show", "Ωmissing.txs"], status=1)
        long_path = f"{self.LONG_FOLDER}/{self.LONG_NAME}"
        self.case("render to a path longer than MAX_PATH",
                  ["render", "--size", "16x16", "-o", f"{{out}}/{long_path}.png"], pictures=[f"{long_path}.png"])
        self.case("scene new of a path longer than MAX_PATH", ["scene", "new", f"{{out}}/{long_path}.txs"],
                  scenes=[f"{long_path}.txs"])
        self.case("edit, save to a path longer than MAX_PATH", ["edit"],
                  f"pick y 1,2,3\nsave {{out}}/{long_path}-edit.txs\n", scenes=[f"{long_path}-edit.txs"])
        ascii_long = "d" * 200 + "/" + "f" * 100 + ".png"  # 285 characters and more
        self.case("render to an ASCII path longer than MAX_PATH",
                  ["render", "--size", "8x8", "-o", "{out}/" + ascii_long], pictures=[ascii_long])
        self.installed_program_case()

    def prepare_unicode_files(self, platform):
        """Each platform's own copies of what the cases read: a scene, a
        script that saves into the folder, the plug-in."""
        out = self.folder(platform)
        folder = os.path.join(out, self.UNICODE_FOLDER)
        for made in (folder, os.path.join(out, self.LONG_FOLDER), os.path.join(out, "d" * 200)):
            os.makedirs(made, exist_ok=True)
        shutil.copy2(os.path.join(self.corpus, "submaps.txs"), os.path.join(folder, "сцена.txs"))
        with open(os.path.join(folder, "скрипт.txt"), "w", encoding="utf-8") as script:
            script.write(f"pick z 1,2,3\nshow\nsave {folder}/из-скрипта.txs\n")
        plugin = next(f for f in platform.program_files if os.path.basename(f) == "TRIHUE.DLT")
        shutil.copy2(plugin, folder)

    def installed_program_case(self):
        """texhost in a folder named beyond the code page finds its plug-in
        beside itself."""
        installed = [p.installed_in(os.path.join(self.folder(p), "программа " + self.UNICODE_FOLDER))
                     for p in (self.linux, self.windows)]
        label = f"info of a texhost installed in программа {self.UNICODE_FOLDER}"

        def compare():
            tally = Tally()
            tally.commands += 1
            self.check_same(tally, label, *(p.run(["info"]) for p in installed))
            return tally
        self.cases.append((label, self.pool.submit(compare)))


def main(argv):
    if len(argv) != 7:
        sys.exit(__doc__)
    linux_build, windows_texhost, wine_runner, wine_prefix, corpus, work = argv[1:]
    linux_texhost = os.path.join(linux_build, "bin", "texhost")
    for needed in (linux_texhost, os.path.join(linux_build, "bin", "TRIHUE.DLT")):
        if not os.path.isfile(needed):
            sys.exit(f"the Linux build is missing: no {needed}. Build it first (cmake --workflow --preset default), "
                     "or name another with -DTRIHUE_LINUX_BUILD=<folder>")
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        linux_files = [os.path.join(linux_build, "bin", f) for f in ("texhost", "TRIHUE.DLT", "libhost.so", "libwin32.so")]
        windows_bin = os.path.dirname(windows_texhost)
        windows_files = [os.path.join(windows_bin, f) for f in ("texhost.exe", "TRIHUE.DLT", "libhost.dll")]
        total = Comparison(Platform("linux", [linux_texhost], linux_files),
                           Platform("windows", [wine_runner, wine_prefix, windows_texhost], windows_files),
                           os.path.abspath(corpus), os.path.abspath(work), pool).run()
    print(f"compared {total.commands} commands on each platform: {total.points} points evaluated, "
          f"{total.pictures} pictures of {total.pixels} pixels in all, "
          f"{total.scene_files} scene files written on both and read by both")
    if total.failures:
        print(f"{len(total.failures)} difference(s) between Linux ({linux_texhost}) and Windows "
              f"({windows_texhost} on Wine):\n")
        print("\n\n".join(total.failures))
        return 1
    print("Linux and Windows gave the same answers")
    return 0

if __name__ == "__main__":
    sys.exit(main(sys.argv))
