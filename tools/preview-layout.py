#!/usr/bin/env python3
"""Renders a background with every piece from art/layout.json placed on it, for checking by eye.

    python3 tools/preview-layout.py s1_background s2_closeup_pedestal
    python3 tools/preview-layout.py --out DIR s1_background

Writes <background>_preview.png into DIR, or into a new temporary folder, and prints each
path. Needs rsvg-convert (Debian package librsvg2-bin), like tools/render-art.py.
"""

import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "art")
OUT = None  # set by main


def find(name):
    for folder in sorted(os.listdir(ART)):
        path = os.path.join(ART, folder, name + ".svg")
        if os.path.exists(path):
            return path
    raise SystemExit(f"error: no art/*/{name}.svg")


def png_data(name):
    out = os.path.join(OUT, name + ".png")
    subprocess.run(["rsvg-convert", find(name), "-o", out], check=True)
    with open(out, "rb") as f:
        return base64.b64encode(f.read()).decode("ascii")


def main(argv):
    global OUT
    with open(os.path.join(ART, "layout.json")) as f:
        layout = json.load(f)
    ap = argparse.ArgumentParser(prog="preview-layout.py",
                                 description="Renders backgrounds with their pieces from art/layout.json placed on them.",
                                 epilog="backgrounds: " + " ".join(layout))
    ap.add_argument("backgrounds", nargs="+", metavar="BACKGROUND")
    ap.add_argument("--out", help="where the previews go (default: a new temporary folder)")
    args = ap.parse_args(argv)
    unknown = [b for b in args.backgrounds if b not in layout]
    if unknown:
        raise SystemExit(f"error: art/layout.json has no {', '.join(unknown)} (it has: {' '.join(layout)})")
    if not shutil.which("rsvg-convert"):
        raise SystemExit("error: preview-layout needs rsvg-convert (Debian package librsvg2-bin)")
    OUT = args.out or tempfile.mkdtemp(prefix="duskmoor-preview-")
    os.makedirs(OUT, exist_ok=True)
    for background in args.backgrounds:
        parts = [
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="1920" height="1080">',
            f'<image width="1920" height="1080" xlink:href="data:image/png;base64,{png_data(background)}"/>',
        ]
        for piece in layout[background]["pieces"]:
            if piece.get("preview", True) is False:
                continue
            scale = piece.get("scale", 1)
            w, h = piece["w"] * scale, piece["h"] * scale
            # layout is bottom-left origin, y up; SVG is top-left, y down
            x, y = piece["x"] - w / 2, 1080 - piece["y"] - h / 2
            parts.append(
                f'<image x="{x}" y="{y}" width="{w}" height="{h}" '
                f'opacity="{piece.get("preview_alpha", 1)}" '
                f'xlink:href="data:image/png;base64,{png_data(piece["sprite"])}"/>'
            )
        parts.append("</svg>")
        sheet = os.path.join(OUT, background + "_preview.svg")
        with open(sheet, "w") as f:
            f.write("\n".join(parts))
        out = os.path.join(OUT, background + "_preview.png")
        subprocess.run(["rsvg-convert", sheet, "-o", out], check=True)
        print(out)


if __name__ == "__main__":
    main(sys.argv[1:])
