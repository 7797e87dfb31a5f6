#!/usr/bin/env python3
"""Fails when a file includes a header of a folder above its own, or a plain file includes Qt.

The order of the folders is read from layers.txt at the root of the tree: one layer a line, from
the top down, and a line "qt: FOLDER ..." naming the folders that may include Qt's headers. A
file belongs to the longest folder named there that holds it. It may include headers of its own
folder and of every layer below its own line; a header of a folder on its own line or above it is
a fault, and so is a Qt header outside the Qt folders, a source file in no named folder, and a
named folder that is not there.

An include is found as the compiler would find the project's own headers: beside the file, then
from the root; failing both, by the end of its path (for the few written from another include
folder, such as "selfplay/selfplay.h"). One that matches no file of the tree is a system or a
generated header and is not a layer's. Folders holding a layers.txt of their own (the check's
fixtures), a CMakeCache.txt (build folders) or a name that starts with a dot are left out.
"""
import argparse
import os
import re
import sys
from pathlib import Path, PurePosixPath

SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx", ".inl", ".ipp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# <QWidget>, <QtCore/QString>, <qglobal.h>, and what moc makes of a file ("x.moc", "moc_x.cpp").
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9_]*(/.*)?|q[a-z0-9_]*\.h|.*\.moc|(.*/)?moc_[^/]*)$")


class Layers:
    def __init__(self, text: str, where: str):
        self.level = {}  # folder -> its line, 0 at the top
        self.lines = []  # the folders of each line
        self.qt = []
        self.problems = []
        for number, raw in enumerate(text.splitlines(), 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("qt:"):
                self.qt += [self._folder(f) for f in line[3:].split()]
                continue
            folders = [self._folder(f) for f in line.split()]
            for folder in folders:
                if folder in self.level:
                    self.problems.append(f"{where}:{number}: {folder} is named twice")
                self.level[folder] = len(self.lines)
            self.lines.append(folders)

    @staticmethod
    def _folder(word: str) -> str:
        return str(PurePosixPath(word.strip("/")))

    def owner(self, path: str):
        """The longest named folder that holds `path`, or None."""
        parts = PurePosixPath(path).parts
        for n in range(len(parts) - 1, 0, -1):
            folder = "/".join(parts[:n])
            if folder in self.level:
                return folder
        return None

    def may_use_qt(self, path: str) -> bool:
        return any(path.startswith(folder + "/") for folder in self.qt)


def source_files(root: Path):
    """Every C++ source under `root`, as a path from it with forward slashes."""
    found = []
    for folder, subfolders, files in os.walk(root):
        here = Path(folder)
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".")
            and not (here / d / "CMakeCache.txt").exists()
            and not (here / d / "layers.txt").exists())
        for name in sorted(files):
            if Path(name).suffix in SOURCE_SUFFIXES:
                found.append((here / name).relative_to(root).as_posix())
    return found


def resolve(written: str, quoted: bool, includer: str, known: set, by_name: dict):
    """The tree's file an include names, or a list of the candidates when it cannot tell."""
    tried = []
    if quoted:
        tried.append(os.path.normpath(os.path.join(os.path.dirname(includer), written)))
    tried.append(os.path.normpath(written))
    for path in tried:
        if path in known:
            return path
    if not quoted:
        return None
    tail = PurePosixPath(os.path.normpath(written)).parts
    matches = [p for p in by_name.get(tail[-1], []) if PurePosixPath(p).parts[-len(tail):] == tail]
    if len(matches) == 1:
        return matches[0]
    return matches or None


def problems_in(root: Path, layers_file: Path):
    layers = Layers(layers_file.read_text(encoding="utf-8"), layers_file.name)
    yield from layers.problems
    for folder in list(layers.level) + layers.qt:
        if not (root / folder).is_dir():
            yield f"{layers_file.name}: {folder} is not a folder of the tree"

    files = source_files(root)
    known = set(files)
    by_name = {}
    for path in files:
        by_name.setdefault(PurePosixPath(path).name, []).append(path)

    for path in files:
        mine = layers.owner(path)
        if mine is None:
            yield f"{path}: in no folder of {layers_file.name}"
            continue
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, written = match.group(1) == '"', match.group(2).strip()
            shown = f'"{written}"' if quoted else f"<{written}>"
            if QT_HEADER.match(written) and not layers.may_use_qt(path):
                yield f"{path}:{number}: includes {shown}, a Qt header, outside the Qt folders"
                continue
            target = resolve(written, quoted, path, known, by_name)
            if target is None:
                continue
            if isinstance(target, list):
                yield (f"{path}:{number}: includes {shown}, which could be any of "
                       f"{', '.join(target)}; write its path from the root")
                continue
            theirs = layers.owner(target)
            if theirs is None or theirs == mine:
                continue
            if layers.level[theirs] < layers.level[mine]:
                yield f"{path}:{number}: includes {shown}, of {theirs}, which is above {mine}"
            elif layers.level[theirs] == layers.level[mine]:
                yield f"{path}:{number}: includes {shown}, of {theirs}, which is beside {mine}"


def main() -> int:
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=here.parent.parent, help="the tree to check")
    parser.add_argument("--layers", type=Path, help="the order (default: ROOT/layers.txt)")
    args = parser.parse_args()
    root = args.root.resolve()
    layers_file = args.layers or root / "layers.txt"
    problems = list(problems_in(root, layers_file))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} fault(s) against the order of {layers_file}")
        return 1
    print(f"every file includes only downward, as {layers_file} orders the folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
