#!/usr/bin/env bash
# Remakes the page's fonts: DejaVu Sans and DejaVu Sans Bold cut down to the characters the
# game can draw (tools/web/font_glyphs.py --needed), as WOFF2 and, for browsers without it,
# WOFF, into engine/backends/web/page/fonts/, with glyphs.txt listing the code points the cut
# fonts hold. Run it after adding texts, words or languages (the `font_glyphs` test says when).
# Installs fontTools and brotli first (tools/deps.sh fonts): they are needed only here.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/deps.sh fonts
python=/usr/bin/python3  # Debian's, which has fontTools
out=engine/backends/web/page/fonts
mkdir -p "$out"
unicodes=$("$python" tools/web/font_glyphs.py --needed)
for face in DejaVuSans DejaVuSans-Bold; do
  for flavor in woff2 woff; do
    "$python" -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$face.ttf" --unicodes="$unicodes" \
      --layout-features='*' --flavor="$flavor" --output-file="$out/$face.$flavor"
  done
done
"$python" - "$out" <<'PY'
import os, sys
from fontTools.ttLib import TTFont
out = sys.argv[1]
held = None
for face in ("DejaVuSans", "DejaVuSans-Bold"):
    cmap = set(TTFont(os.path.join(out, face + ".woff2")).getBestCmap())
    held = cmap if held is None else held & cmap
with open(os.path.join(out, "glyphs.txt"), "w", encoding="utf-8") as f:
    f.write("# The code points both page fonts hold, written by tools/web/subset_fonts.sh\n")
    for code in sorted(held):
        f.write("%04X %s\n" % (code, chr(code) if chr(code).isprintable() else ""))
PY
ls -l "$out"
