#!/usr/bin/env python3
"""Finishes the built page in its folder: the app's icons (192 and 512 pixels, drawn here in
the game's palette and shapes: a board of rounded letter cells crossed by a found word's
line), the web app manifest, the service worker with the build's version and the list of
files it keeps for offline play, and a gzip copy beside every file a server may send
compressed (tools/web/serve.py sends those). The version is a hash of the page's files, so a
new build is a new version and its worker replaces the old cache.

Usage: tools/web/finish_page.py PAGE_DIR SOURCE_DIR    (SOURCE_DIR: engine/backends/web/page)
       tools/web/finish_page.py --icons PAGE_DIR       (the icons only)
Standard library only.
"""

import gzip
import hashlib
import json
import math
import os
import struct
import sys
import zlib

BACKGROUND = (255, 246, 224)  # the game's warm cream
CELL = (255, 255, 255)
CELL_EDGE = (255, 210, 63)    # yellow
LINE = (255, 95, 162)         # pink, a found word's line
THEME = "#c44c00"             # the deep orange of the buttons
# What the service worker keeps, in the order a page loads them.
OFFLINE_FILES = ["./", "index.html", "glue.js", "sopa.js", "sopa.wasm", "sopa.data", "fonts/DejaVuSans.woff2",
                 "fonts/DejaVuSans-Bold.woff2", "manifest.webmanifest", "icon-192.png", "icon-512.png"]
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json")


def png(width, height, pixels):
    """A PNG of RGB rows (a list of bytearrays)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rounded_inside(x, y, x0, y0, x1, y1, r):
    """How much of pixel (x, y) lies in the rounded rectangle, 0 to 1 (a one-pixel soft edge)."""
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    d = math.hypot(x - cx, y - cy) - r
    return min(max(0.5 - d, 0.0), 1.0)


def capsule_inside(x, y, ax, ay, bx, by, r):
    vx, vy = bx - ax, by - ay
    t = min(max(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0), 1.0)
    d = math.hypot(x - (ax + t * vx), y - (ay + t * vy)) - r
    return min(max(0.5 - d, 0.0), 1.0)


def mix(under, over, amount):
    return tuple(round(u + (o - u) * amount) for u, o in zip(under, over))


def icon(size):
    """The board: 4 x 4 cells on the cream, a line over the diagonal (maskable: the drawing
    keeps to the middle 80 %)."""
    n = 4
    margin = size * 0.14
    pitch = (size - 2 * margin) / n
    gap = pitch * 0.12
    radius = pitch * 0.22
    edge = max(1.0, size / 96)
    a = margin + pitch / 2
    b = size - margin - pitch / 2
    rows = []
    for py in range(size):
        row = bytearray()
        y = py + 0.5
        for px in range(size):
            x = px + 0.5
            colour = BACKGROUND
            i = min(max(int((x - margin) // pitch), 0), n - 1)
            j = min(max(int((y - margin) // pitch), 0), n - 1)
            x0, y0 = margin + i * pitch + gap / 2, margin + j * pitch + gap / 2
            x1, y1 = x0 + pitch - gap, y0 + pitch - gap
            outer = rounded_inside(x, y, x0, y0, x1, y1, radius)
            inner = rounded_inside(x, y, x0 + edge, y0 + edge, x1 - edge, y1 - edge, max(0.0, radius - edge))
            colour = mix(colour, CELL_EDGE, outer)
            colour = mix(colour, CELL, inner)
            colour = mix(colour, LINE, 0.85 * capsule_inside(x, y, a, a, b, b, pitch * 0.3))
            row += bytes(colour)
        rows.append(row)
    return png(size, size, rows)


def manifest():
    return json.dumps({
        "name": "Sopa - word search",
        "short_name": "Sopa",
        "description": "Find the hidden words: a word-search puzzle for children in eleven languages.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": "#fff6e0",
        "theme_color": THEME,
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any maskable"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any maskable"},
        ],
    }, indent=2) + "\n"


def write(path, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)


def write_icons(page, again):
    """The icons; those made before only when `again` (the drawing takes a few seconds)."""
    os.makedirs(page, exist_ok=True)
    for size in (192, 512):
        target = os.path.join(page, "icon-%d.png" % size)
        if again or not os.path.exists(target):
            write(target, icon(size))


def main():
    # --icons PAGE_DIR: the build draws them beside its compiles, not after the link (and
    # again only when this file changes).
    if sys.argv[1] == "--icons":
        write_icons(sys.argv[2], True)
        return 0
    page, source = sys.argv[1], sys.argv[2]
    write_icons(page, False)
    write(os.path.join(page, "manifest.webmanifest"), manifest())

    digest = hashlib.sha256()
    for name in OFFLINE_FILES[1:]:
        with open(os.path.join(page, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(source, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace("['@FILES@']", json.dumps(OFFLINE_FILES))
    write(os.path.join(page, "sw.js"), worker)

    for name in sorted(os.listdir(page)):
        path = os.path.join(page, name)
        if os.path.isfile(path) and name.endswith(COMPRESSED):
            with open(path, "rb") as f:
                write(path + ".gz", gzip.compress(f.read(), 9, mtime=0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
