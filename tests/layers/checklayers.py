#!/usr/bin/env python3
"""Fails when a source includes a folder its layer may not use, or when folders include each other
in a cycle. Usage: checklayers.py SOURCE_ROOT"""
import os
import re
import sys

# What each layer may include besides itself; a folder not named here belongs to its nearest named
# parent. Deliverables never include one another, and no layer includes tests, benches or fuzzers.
USES = {
    "platform": [],
    "platform/gui": ["platform"],
    "common": ["platform"],
    "package": ["common", "platform"],
    "package/gui": ["package", "common", "platform", "platform/gui"],
    "library": ["common", "platform"],
    "library/view": ["library", "common", "platform", "platform/gui"],
    "library/app": ["library/view", "library", "common", "platform", "platform/gui"],
    "installer": [],
    "installer/engine": ["library", "package", "common", "platform"],
    "installer/wizard": ["installer/engine", "library/view", "library", "package/gui", "package", "common",
                         "platform/gui", "platform"],
    "installer/wizard/view": ["installer/wizard", "installer/engine", "library/view", "library", "package/gui",
                              "package", "common", "platform/gui", "platform"],
    "installer/main": ["installer/wizard/view", "installer/wizard", "installer/engine", "library/view", "library",
                       "package/gui", "package", "common", "platform/gui", "platform"],
    "installer/stub": ["package", "common", "platform/gui", "platform"],
    "compiler": ["package", "common", "platform"],
    "compiler/view": ["compiler", "package/gui", "package", "common", "platform/gui", "platform"],
    "compiler/main": ["compiler/view", "compiler", "package/gui", "package", "common", "platform/gui", "platform"],
}
# Folders that only use the layers (anything but one another's private parts is theirs to include).
USERS = ("tests", "bench", "fuzz")
SKIPPED = {"build", ".git", "examples", "data", "scripts", "cmake", "docs"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(folder):
    """The named layer a folder belongs to, or None for a folder outside the layers."""
    while folder:
        if folder in USES:
            return folder
        folder = os.path.dirname(folder)
    return None


def sources(root):
    for top, dirs, files in os.walk(root):
        rel = os.path.relpath(top, root).replace(os.sep, "/")
        dirs[:] = sorted(d for d in dirs if not (rel == "." and (d in SKIPPED or d.startswith("build"))))
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield ("" if rel == "." else rel), name


def includes(root):
    """(folder, file, line number, included folder) for every include of a project file."""
    for folder, name in sources(root):
        path = os.path.join(root, folder, name)
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m or m.group(1).endswith(".moc"):
                    continue
                target = m.group(1)
                if "/" not in target:
                    continue  # beside the including file
                yield folder, name, number, os.path.dirname(os.path.normpath(target)).replace(os.sep, "/")


def find_cycle(edges):
    """One cycle in the folder graph as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    """The faults found, one line each."""
    faults = []
    edges = {}
    for folder, name, number, target in includes(root):
        where = f"{folder}/{name}:{number}" if folder else f"{name}:{number}"
        if target != folder:
            edges.setdefault(folder, set()).add(target)
        if folder.split("/")[0] in USERS:
            continue
        mine = layer_of(folder)
        if mine is None:
            continue
        theirs = layer_of(target)
        if target.split("/")[0] in USERS:
            faults.append(f"{where}: layer {mine} includes {target}")
        elif theirs is None:
            faults.append(f"{where}: layer {mine} includes {target}, which is no layer")
        elif theirs != mine and theirs not in USES[mine]:
            faults.append(f"{where}: layer {mine} includes {target}")
    cycle = find_cycle(edges)
    if cycle:
        faults.append("folders include one another: " + " -> ".join(cycle))
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
