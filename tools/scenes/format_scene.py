#!/usr/bin/env python3
"""Rewrites scene, prefab and solution files in the layout authors read best.

format_scene.py FILE.json [FILE.json ...]     rewrite in place
format_scene.py --check FILE.json [...]       exit 1 if a file would change

Arrays of numbers or strings (vectors, sizes, colours) and small objects stay
on one line; everything else is indented two spaces, one entry a line. The
data are unchanged: only white space moves.
"""
import json
import sys

WIDTH = 100


def scalar(v):
    return not isinstance(v, (dict, list))


def one_line(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def fmt(v, indent):
    flat = one_line(v)
    pad = " " * indent
    if scalar(v) or (isinstance(v, list) and all(scalar(x) for x in v)):
        return flat
    if len(flat) + indent <= WIDTH and not any(isinstance(x, (dict, list)) and x for x in
                                               (v.values() if isinstance(v, dict) else v)
                                               if not (isinstance(x, list) and all(scalar(y) for y in x))):
        return flat
    inner = " " * (indent + 2)
    if isinstance(v, dict):
        items = [f"{inner}{json.dumps(k, ensure_ascii=False)}: {fmt(x, indent + 2)}" for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}" if items else "{}"
    items = [inner + fmt(x, indent + 2) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]" if items else "[]"


def formatted(text):
    return fmt(json.loads(text), 0) + "\n"


def main(args):
    check = args[:1] == ["--check"]
    paths = args[1:] if check else args
    if not paths:
        print(__doc__, file=sys.stderr)
        return 2
    changed = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        out = formatted(text)
        if out != text:
            changed.append(path)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(out)
    if check and changed:
        print("not in the authoring layout (run tools/scenes/format_scene.py):", *changed, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
