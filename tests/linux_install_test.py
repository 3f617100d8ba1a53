#!/usr/bin/env python3
"""Installs a Linux build as a user would and runs what was installed: with
`cmake --install` into a folder that is then moved elsewhere, from the
.tar.gz, and from the .deb unpacked as dpkg unpacks it. Each tree must hold
exactly texhost, the plug-in, its two runtimes and the licence, and its
texhost must find the plug-in from where it is, wherever that is.

usage: linux_install_test.py BUILD CMAKE CPACK LIBRARY_DIR
"""

import glob
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile


def run(command, **kwargs):
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed with status {done.returncode}:\n{done.stdout}{done.stderr}")
    return done.stdout


def files_in(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


class Check:
    def __init__(self, build, library_dir):
        self.failures = []
        self.library_dir = library_dir
        self.expected_files = sorted(["bin/texhost", "share/doc/trihue/copyright"] +
                                     [f"{library_dir}/{name}" for name in ("TRIHUE.DLT", "libhost.so", "libwin32.so")])
        # What the build's own texhost says, which an installed one must say too.
        self.expected_info = run([os.path.join(build, "bin", "texhost"), "info"])

    def tree(self, label, root, work):
        """The installed tree at `root`: its files, and its texhost at work
        from another folder, with no library path to help it."""
        files = files_in(root)
        if files != self.expected_files:
            self.failures.append(f"{label}: holds {files}, not {self.expected_files}")
        texhost = os.path.join(root, "bin", "texhost")
        environment = {k: v for k, v in os.environ.items() if k != "LD_LIBRARY_PATH"}
        picture = os.path.join(work, "picture.png")
        for args, stdin, expected in ((["info"], "", self.expected_info),
                                      (["eval", "10,0,-10"], "", "1 0.5 0 1 0.5\n"),
                                      (["render", "--size", "8x8", "-o", picture], "", ""),
                                      (["edit"], "show\n", None)):
            done = subprocess.run([texhost] + args, input=stdin, capture_output=True, text=True, cwd="/",
                                  env=environment)
            if done.returncode != 0 or (expected is not None and done.stdout != expected):
                self.failures.append(f"{label}: texhost {' '.join(args)} gave status {done.returncode}:\n"
                                     f"{done.stdout}{done.stderr}")
        if not os.path.isfile(picture):
            self.failures.append(f"{label}: texhost render wrote no picture")
        print(f"checked: {label}", flush=True)


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    build, cmake, cpack, library_dir = argv[1:]
    check = Check(build, library_dir)
    with tempfile.TemporaryDirectory() as work:
        prefix = os.path.join(work, "prefix")
        run([cmake, "--install", build, "--prefix", prefix])
        moved = os.path.join(work, "moved elsewhere")
        shutil.move(prefix, moved)
        check.tree("cmake --install, then moved", moved, work)

        packages = os.path.join(work, "packages")
        run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"), "-B", packages])
        archives = glob.glob(os.path.join(packages, "*.tar.gz"))
        debs = glob.glob(os.path.join(packages, "*.deb"))
        if len(archives) != 1 or len(debs) != 1:
            sys.exit(f"cpack made {os.listdir(packages)}, not one .tar.gz and one .deb")

        unpacked = os.path.join(work, "tar.gz")
        with tarfile.open(archives[0]) as archive:
            tops = {name.split("/")[0] for name in archive.getnames()}
            archive.extractall(unpacked)
        if tops != {os.path.basename(archives[0])[:-len(".tar.gz")]}:
            check.failures.append(f"the .tar.gz has {tops} at its top, not one folder named as the archive")
        check.tree(os.path.basename(archives[0]), os.path.join(unpacked, tops.pop()), work)

        root = os.path.join(work, "deb")
        run(["dpkg-deb", "-x", debs[0], root])
        # dpkg -i puts the tree under /usr, so that texhost is on the PATH.
        check.tree(os.path.basename(debs[0]), os.path.join(root, "usr"), work)
        fields = run(["dpkg-deb", "-f", debs[0], "Package", "Depends"])
        if "Package: trihue" not in fields or "libpng" not in fields or "libstdc++" not in fields:
            check.failures.append(f"the .deb's fields: {fields}")

    if check.failures:
        print("\n\n".join(check.failures))
        return 1
    print("every installed tree holds what it should, and its texhost works from where it is")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
