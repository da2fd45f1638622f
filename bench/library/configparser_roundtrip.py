#!/usr/bin/env python3
"""What a user would script instead: load scenery.cfg with configparser, order the areas by
layer (highest first), renumber them and write the file back. Prints the seconds it took."""
import configparser
import sys
import time


def main():
    if len(sys.argv) != 3:
        print("usage: configparser_roundtrip.py IN OUT", file=sys.stderr)
        return 2
    start = time.perf_counter()
    cfg = configparser.ConfigParser(interpolation=None, strict=False)
    cfg.optionxform = str
    with open(sys.argv[1], encoding="cp1252", newline="") as f:
        cfg.read_file(f)

    def layer(name):
        try:
            return int(cfg[name].get("Layer", "0"))
        except ValueError:
            return 0

    areas = sorted((s for s in cfg.sections() if s.lower().startswith("area.")), key=layer, reverse=True)
    out = configparser.ConfigParser(interpolation=None)
    out.optionxform = str
    for s in cfg.sections():
        if not s.lower().startswith("area."):
            out[s] = dict(cfg[s])
    for number, name in enumerate(reversed(areas), start=1):
        values = dict(cfg[name])
        values["Layer"] = str(number)
        out["Area.%03d" % number] = values
    with open(sys.argv[2], "w", encoding="cp1252", newline="\r\n") as f:
        out.write(f)
    print("%.6f" % (time.perf_counter() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
