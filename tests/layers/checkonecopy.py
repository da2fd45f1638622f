#!/usr/bin/env python3
"""Fails when the code or data of one function or object is defined in a shared library and again in
another library or a program, so that a process loading both would hold two copies (two models, two
meta-objects, two sets of module values). A static archive is part of the programs linking it, and
two programs never share a process. Weak definitions (inline functions, templates) may repeat.
Usage: checkonecopy.py FILE..."""
import os
import subprocess
import sys

STRONG = set("TDBR")
LINKER = {"_end", "_edata", "__bss_start", "_init", "_fini", "__data_start", "data_start", "_IO_stdin_used",
          "__dso_handle", "__TMC_END__", "_start", "__libc_csu_init", "__libc_csu_fini", "main"}


def strong_symbols(path):
    out = subprocess.run(["nm", "--defined-only", "--extern-only", path], check=True, capture_output=True,
                         text=True).stdout
    found = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in STRONG and parts[2] not in LINKER:
            found.add(parts[2])
    return found


def demangle(name):
    try:
        return subprocess.run(["c++filt", name], check=True, capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return name


def check(paths):
    owners = {}
    for path in paths:
        for symbol in strong_symbols(path):
            owners.setdefault(symbol, []).append(os.path.basename(path))
    shared = [(s, o) for s, o in owners.items() if len(o) > 1 and any(".so" in name for name in o)]
    return sorted(f"{demangle(s)}: {', '.join(sorted(o))}" for s, o in shared)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = check(argv[1:])
    for fault in faults[:40]:
        print(fault)
    if len(faults) > 40:
        print(f"... and {len(faults) - 40} more")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
