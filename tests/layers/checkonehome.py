#!/usr/bin/env python3
"""Fails when a shared name is defined outside its one header: the exit statuses
(common/exitcodes.h), the programs' names (platform/appnames.h) and the settings keys
(platform/settingkeys.h). Usage: checkonehome.py SOURCE_ROOT"""
import os
import re
import sys

HOMES = [
    ("common/exitcodes.h", re.compile(r"\bconstexpr\s+int\s+kExit\w*\s*=")),
    ("platform/appnames.h", re.compile(r"(SettingsStore|SingleInstance|setApplicationName)\s*\(\s*QStringLiteral\(")),
    ("platform/settingkeys.h",
     re.compile(r'QStringLiteral\("(App Path|FZ Start|FS2000 Path|FS2002 Path|Drives|CodePage|Wine)"\)')),
]
LAYERS = ("platform", "common", "package", "library", "installer", "compiler")


def check(root):
    faults = []
    for top in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        for home, pattern in HOMES:
                            if rel != home and pattern.search(line):
                                faults.append(f"{rel}:{number}: belongs in {home}: {line.strip()}")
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
