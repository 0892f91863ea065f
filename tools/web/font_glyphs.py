#!/usr/bin/env python3
"""The letters the page's fonts must hold, and the check that they do.

Every character the game can draw comes from the packaged texts (the text table, the word
lists of the eleven languages, the remote values) or from a string written in the code (the
filler alphabets, the ad cards, the version line, the debugger, the windows built in code);
the board shows letters in capitals and the lists in either case, so both cases of each
letter count too. The page's fonts are DejaVu Sans cut down to those characters
(engine/backends/web/page/fonts/, remade by tools/web/subset_fonts.sh), and glyphs.txt beside
them lists the code points the cut-down fonts hold, written from the fonts themselves.

  font_glyphs.py [ROOT]            exit 1, naming each character and a place it comes from,
                                   when the fonts lack a character the game can draw
  font_glyphs.py --needed [ROOT]   the characters, as the --unicodes list of pyftsubset
Standard library only.
"""

import os
import re
import sys

TEXT_FOLDERS = ["assets"]
CODE_FOLDERS = ["app", "game", "scenes", "sdk", "engine"]
GLYPHS = os.path.join("engine", "backends", "web", "page", "fonts", "glyphs.txt")
# A C++ string literal (with an optional u8 prefix), escapes included.
LITERAL = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')


def characters(text):
    out = set()
    for c in text:
        if c.isspace() or ord(c) < 0x20:
            continue
        for form in (c, c.upper(), c.lower()):
            out.update(ch for ch in form if not ch.isspace())
    return out


def needed(root):
    """Each character with the first file it was seen in."""
    seen = {chr(c): "printable ASCII" for c in range(0x21, 0x7F)}

    def add(text, where):
        for c in characters(text):
            seen.setdefault(c, where)

    for folder in TEXT_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    add(f.read(), os.path.relpath(path, root))
    for folder in CODE_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    for literal in LITERAL.findall(f.read()):
                        add(literal, os.path.relpath(path, root))
    return seen


def held(root):
    with open(os.path.join(root, GLYPHS), encoding="utf-8") as f:
        return {chr(int(line.split()[0], 16)) for line in f if line.strip() and not line.startswith("#")}


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    chars = needed(root)
    if "--needed" in argv:
        print(",".join("U+%04X" % ord(c) for c in sorted(chars)))
        return 0
    have = held(root)
    missing = sorted(c for c in chars if c not in have)
    for c in missing:
        print("the page's fonts have no glyph for %r (U+%04X), used in %s" % (c, ord(c), chars[c]))
    if missing:
        print("remake the fonts with tools/web/subset_fonts.sh")
        return 1
    print("the page's fonts hold all %d characters the game can draw" % len(chars))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
