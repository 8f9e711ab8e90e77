#!/usr/bin/env python3
"""Renders the game's vector art into sprite atlases.

Every folder art/<atlas>/ becomes resources/sprites/<atlas>.png plus <atlas>.json; every
art/<atlas>/<sprite>.svg in it becomes one sprite named after the file. The SVG's own
width/height is the sprite's size in pixels at the 1920x1080 reference. A full-screen
background also gets "<sprite>_bleed", the picture continued past its edges for screens wider
or taller than 16:9 (see BLEED below), in an atlas of its own, "<atlas>_bleed": the game loads
it only on screens where it shows. A background whose every pixel is opaque is marked
"opaque": true, and the game leaves out whatever lies wholly under it.

Only the artists run this (it needs rsvg-convert; pngquant/optipng are used when present to
keep the download small). The game build reads the committed PNG and JSON files and never
needs the renderer.

    python3 tools/render-art.py            # every atlas
    python3 tools/render-art.py ui s1      # just these
    python3 tools/render-art.py --out DIR  # write the atlases into DIR instead, to look first
    python3 tools/render-art.py --hd --out DIR   # the large-screen art, for the package

Needs rsvg-convert (Debian package librsvg2-bin) and pngquant (pngquant); optipng (optipng) is
used when present. Without pngquant a background cannot be proven opaque, and its atlas would
lose its "opaque" mark, so the tool stops instead. The same sources give the same files.
"""

import argparse
import base64
import concurrent.futures
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "art")
OUT = os.path.join(ROOT, "resources", "sprites")

PADDING = 2
MAX_SIDE = 2048
# Atlas pixels to a point: 2 for the large-screen art (--hd), drawn from the same SVGs.
SCALE = 1

# A full-screen background (1920x1080) gets a second, half-resolution sprite "<name>_bleed"
# that the game draws under it, 340 px wider on each side and 200 px taller at top and bottom:
# enough to fill a 21:9 phone and a 4:3 tablet without black bars. It is the picture's SVG
# drawn with its edges extended (render_bleed), softened and darkened towards the screen's
# edge, so whatever the screen shape the room goes on into the shadows instead of stopping at
# a frame, and nothing in it shows twice.
SCREEN = (1920, 1080)
BLEED = (340, 200)
BLEED_SCALE = 0.5


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise SystemExit(f"error: {path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def is_screen_sized(svg):
    """Whether an SVG says it is a full-screen picture (without rendering it)."""
    with open(svg) as f:
        head = f.read(400)
    return f'width="{SCREEN[0]}"' in head and f'height="{SCREEN[1]}"' in head


def render_svg(svg, png, zoom=1):
    extra = ["--zoom", str(zoom)] if zoom != 1 else []
    subprocess.run(["rsvg-convert", "--format=png", *extra, "--output", png, svg], check=True)


def shelf(order, sizes, width):
    places = {}
    x = y = PADDING
    shelf_h = 0
    for name in order:
        w, h = sizes[name]
        if x + w + PADDING > width:
            x = PADDING
            y += shelf_h + PADDING
            shelf_h = 0
        places[name] = (x, y)
        x += w + PADDING
        shelf_h = max(shelf_h, h)
    return y + shelf_h + PADDING, places


def pack(sizes):
    """Shelf packing, tallest first, trying sheet widths and keeping the smallest sheet.

    Returns (width, height, {name: (x, y)}). Every sprite keeps PADDING transparent pixels
    to its neighbours and to the sheet edge so bilinear sampling never bleeds.
    """
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    narrowest = max(w for w, _ in sizes.values()) + 2 * PADDING
    best = None
    for width in sorted({narrowest, *range(narrowest, MAX_SIDE + 1, 32)}):
        height, places = shelf(order, sizes, width)
        # smallest area first, then the squarer sheet
        key = (width * height, abs(width - height))
        if height <= MAX_SIDE and (best is None or key < best[0]):
            best = (key, width, height, places)
    if best is None:
        height, places = shelf(order, sizes, MAX_SIDE)
        return MAX_SIDE, height, places
    return best[1], best[2], best[3]


def compose(width, height, places, pngs, out_png, work):
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
    ]
    for name, (x, y) in sorted(places.items()):
        w, h = png_size(pngs[name])
        with open(pngs[name], "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        parts.append(
            f'<image x="{x}" y="{y}" width="{w}" height="{h}" '
            f'xlink:href="data:image/png;base64,{data}"/>'
        )
    parts.append("</svg>")
    sheet_svg = os.path.join(work, "sheet.svg")
    with open(sheet_svg, "w") as f:
        f.write("\n".join(parts))
    render_svg(sheet_svg, out_png)


def render_bleed(svg, png, out_png, work):
    """The picture continued past its edges: whatever its SVG draws beyond the screen, over
    its edge rows and columns drawn out to the border (walls, floor and sky go on, an object
    cut by the edge becomes a soft streak of its colour, never a second copy of itself)."""
    w, h = SCREEN
    bx, by = BLEED
    W, H = w + 2 * bx, h + 2 * by
    with open(png, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    href = f"data:image/png;base64,{data}"
    # The SVG itself with its view widened: what an artist painted past the frame shows.
    with open(svg) as f:
        source = f.read()
    root = source.index("<svg")
    tag_end = source.index(">", root)
    tag = source[root:tag_end]
    for attr, value in (("width", W), ("height", H), ("viewBox", f"{-bx} {-by} {W} {H}")):
        tag, n = re.subn(rf'\s{attr}="[^"]*"', f' {attr}="{value}"', tag, count=1)
        if not n:
            tag += f' {attr}="{value}"'
    wide_svg = os.path.join(work, "wide.svg")
    with open(wide_svg, "w") as f:
        f.write(source[:root] + tag + source[tag_end:])
    wide_png = os.path.join(work, "wide.png")
    render_svg(wide_svg, wide_png)
    with open(wide_png, "rb") as f:
        wide = base64.b64encode(f.read()).decode("ascii")

    # Each band beyond an edge is the picture's outermost two pixels stretched across it; a
    # corner is the corner's pixels stretched both ways.
    def stretched(x, y, width, height, sx, sy, sw, sh):
        return (f'<svg x="{x}" y="{y}" width="{width}" height="{height}" viewBox="{sx} {sy} {sw} {sh}" '
                f'preserveAspectRatio="none"><image width="{w}" height="{h}" xlink:href="{href}"/></svg>')
    # The bands sample the middle of the edge pixels (their outer side would blend with what
    # lies outside the picture) and reach a little past the border, so the softening finds
    # colour there too and the border does not fade to see-through.
    lo, hi_x, hi_y, past = 0.5, w - 1.5, h - 1.5, 24
    bands = [stretched(-past, by, bx + past, h, lo, 0, 1, h), stretched(bx + w, by, bx + past, h, hi_x, 0, 1, h),
             stretched(bx, -past, w, by + past, 0, lo, w, 1), stretched(bx, by + h, w, by + past, 0, hi_y, w, 1)]
    for cx, sx in ((-past, lo), (bx + w, hi_x)):
        for cy, sy in ((-past, lo), (by + h, hi_y)):
            bands.append(stretched(cx, cy, bx + past, by + past, sx, sy, 1, 1))
    shade = "#07060f"
    svg_out = f"""<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
  width="{round(W * BLEED_SCALE)}" height="{round(H * BLEED_SCALE)}" viewBox="0 0 {W} {H}">
  <defs>
    <filter id="soft" filterUnits="userSpaceOnUse" x="{-past}" y="{-past}" width="{W + 2 * past}" height="{H + 2 * past}"><feGaussianBlur stdDeviation="7"/></filter>
    <linearGradient id="l" x1="1" x2="0"><stop offset="0" stop-color="{shade}" stop-opacity="0.1"/>
      <stop offset="1" stop-color="{shade}" stop-opacity="0.7"/></linearGradient>
    <linearGradient id="r" x1="0" x2="1"><stop offset="0" stop-color="{shade}" stop-opacity="0.1"/>
      <stop offset="1" stop-color="{shade}" stop-opacity="0.7"/></linearGradient>
    <linearGradient id="t" y1="1" y2="0" x2="0"><stop offset="0" stop-color="{shade}" stop-opacity="0.1"/>
      <stop offset="1" stop-color="{shade}" stop-opacity="0.7"/></linearGradient>
    <linearGradient id="b" y1="0" y2="1" x2="0"><stop offset="0" stop-color="{shade}" stop-opacity="0.1"/>
      <stop offset="1" stop-color="{shade}" stop-opacity="0.7"/></linearGradient>
  </defs>
  <g filter="url(#soft)">{"".join(bands)}<image width="{W}" height="{H}" xlink:href="data:image/png;base64,{wide}"/></g>
  <image x="{bx}" y="{by}" width="{w}" height="{h}" xlink:href="{href}"/>
  <rect x="0" y="0" width="{bx}" height="{H}" fill="url(#l)"/>
  <rect x="{bx + w}" y="0" width="{bx}" height="{H}" fill="url(#r)"/>
  <rect x="{bx}" y="0" width="{w}" height="{by}" fill="url(#t)"/>
  <rect x="{bx}" y="{by + h}" width="{w}" height="{by}" fill="url(#b)"/>
</svg>"""
    bleed_svg = os.path.join(work, "bleed.svg")
    with open(bleed_svg, "w") as f:
        f.write(svg_out)
    render_svg(bleed_svg, out_png)


def shrink(png):
    if shutil.which("pngquant"):
        subprocess.run(
            ["pngquant", "--force", "--skip-if-larger", "--speed", "1", "--quality", "70-100",
             "--output", png, "256", png],
            check=False,
        )
    if shutil.which("optipng"):
        subprocess.run(["optipng", "-quiet", "-o2", png], check=False)


def opaque_palette(png):
    """Whether a palette sheet has no see-through colour but the clear one of its padding."""
    with open(png, "rb") as f:
        data = f.read()
    at, colour_type, trns = 8, None, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            colour_type = body[9]
        elif kind == b"tRNS":
            trns = body
        at += 12 + length
    return colour_type == 3 and all(a in (0, 255) for a in trns)


def ordinary_opaque_marks(atlas):
    """The sprites the committed atlas of this name marks opaque."""
    path = os.path.join(ROOT, "resources", "sprites", atlas + ".json")
    if not os.path.exists(path):
        raise SystemExit(f"error: render {atlas} itself before its large-screen art (no {path})")
    with open(path) as f:
        return {s["name"] for s in json.load(f)["sprites"] if s.get("opaque")}


def write_atlas(atlas, pngs, sizes, work, opaque=()):
    width, height, places = pack(sizes)
    if width > MAX_SIDE or height > MAX_SIDE:
        raise SystemExit(f"error: atlas {atlas} needs {width}x{height}, over {MAX_SIDE}")
    out_png = os.path.join(OUT, atlas + ".png")
    compose(width, height, places, pngs, out_png, work)
    shrink(out_png)
    sprites = [
        {"name": n, "x": places[n][0], "y": places[n][1], "w": sizes[n][0], "h": sizes[n][1]}
        for n in sorted(places)
    ]
    # A sheet that is one background and its clear padding: the background is opaque when
    # the palette has no see-through colour (pngquant makes the palette; main insists on it).
    # The large-screen art is the same picture as the ordinary atlas, which has said already.
    marked = ordinary_opaque_marks(atlas) if SCALE != 1 else None
    for s in sprites:
        if marked is not None:
            if s["name"] in marked:
                s["opaque"] = True
        elif s["name"] in opaque and len(sprites) == 1:
            if opaque_palette(out_png):
                s["opaque"] = True
            else:
                print(f"warning: {s['name']} is not opaque; its continuation is drawn under it")
    # one sprite per line keeps the committed files readable and their diffs small
    rows = ",\n".join("    " + json.dumps(s) for s in sprites)
    scale = f'  "scale": {SCALE},\n' if SCALE != 1 else ""
    with open(os.path.join(OUT, atlas + ".json"), "w") as f:
        f.write(f'{{\n  "atlas": {json.dumps(atlas)},\n  "image": {json.dumps(atlas + ".png")},\n'
                f'{scale}  "sprites": [\n{rows}\n  ]\n}}\n')
    print(f"{atlas}: {width}x{height}, {len(sprites)} sprites, "
          f"{os.path.getsize(out_png) // 1024} KiB")


def build_atlas(atlas):
    folder = os.path.join(ART, atlas)
    svgs = sorted(f for f in os.listdir(folder) if f.endswith(".svg"))
    if SCALE != 1:
        svgs = [f for f in svgs if is_screen_sized(os.path.join(folder, f))]
    if not svgs:
        return False
    with tempfile.TemporaryDirectory() as work:
        pngs, sizes = {}, {}
        bleeds, bleed_sizes, backgrounds = {}, {}, set()
        for svg in svgs:
            name = svg[:-4]
            png = os.path.join(work, name + ".png")
            render_svg(os.path.join(folder, svg), png, SCALE)
            pngs[name] = png
            sizes[name] = png_size(png)
            if sizes[name] == (SCREEN[0] * SCALE, SCREEN[1] * SCALE):
                backgrounds.add(name)
                if SCALE != 1:
                    continue  # the large-screen art: no continuations (they stay as they are)
                bleed = os.path.join(work, name + "_bleed.png")
                render_bleed(os.path.join(folder, svg), png, bleed, work)
                bleeds[name + "_bleed"] = bleed
                bleed_sizes[name + "_bleed"] = png_size(bleed)
        if SCALE != 1 and not backgrounds:
            return False  # large screens get their backgrounds and close-ups in detail, no more
        write_atlas(atlas, pngs, sizes, work, backgrounds)
        # The continuations apart: at 16:9 they never show, and their atlas is never loaded.
        if bleeds:
            write_atlas(atlas + "_bleed", bleeds, bleed_sizes, work)
    return True


def write_layout_doc():
    """art/LAYOUT.md is the readable form of art/layout.json, so the two never disagree."""
    with open(os.path.join(ART, "layout.json")) as f:
        layout = json.load(f)
    with open(os.path.join(ART, "LAYOUT.head.md")) as f:
        lines = [f.read().rstrip("\n"), ""]
    for background, entry in layout.items():
        lines.append(f"### `{background}`")
        lines.append("")
        if entry.get("note"):
            lines += [entry["note"], ""]
        lines.append("| sprite | centre x, y | size w x h | notes |")
        lines.append("| --- | --- | --- | --- |")
        for piece in entry["pieces"]:
            scale = piece.get("scale", 1)
            w, h = round(piece["w"] * scale), round(piece["h"] * scale)
            size = f"{w} x {h}" + (f" (scale {scale})" if scale != 1 else "")
            lines.append(f"| `{piece['sprite']}` | {piece['x']}, {piece['y']} | {size} | "
                         f"{piece.get('note', '')} |")
        lines.append("")
    with open(os.path.join(ART, "LAYOUT.md"), "w") as f:
        f.write("\n".join(lines))


def _worker_settings(out, scale, max_side):
    global OUT, SCALE, MAX_SIDE
    OUT, SCALE, MAX_SIDE = out, scale, max_side


def main(argv):
    global OUT
    every = sorted(d for d in os.listdir(ART) if os.path.isdir(os.path.join(ART, d)) and not d.startswith("."))
    ap = argparse.ArgumentParser(
        prog="render-art.py", description="Renders art/<atlas>/*.svg into sprite atlases.",
        epilog="atlases: " + " ".join(every))
    ap.add_argument("atlases", nargs="*", metavar="ATLAS", help="the atlases to render (default: all)")
    ap.add_argument("--out", help="where the atlases go (default: resources/sprites, or a new "
                    "temporary folder with --hd)")
    ap.add_argument("--hd", action="store_true",
                    help="the large-screen art: the atlases that hold a background, at twice the detail "
                         "(the package's sprites_hd/; never committed)")
    args = ap.parse_args(argv)
    unknown = [a for a in args.atlases if a not in every]
    if unknown:
        raise SystemExit(f"error: no atlas {', '.join(unknown)} under art/ (there are: {' '.join(every)})")
    missing = [f"{tool} (Debian package {pkg})" for tool, pkg in (("rsvg-convert", "librsvg2-bin"),
                                                                  ("pngquant", "pngquant"))
               if not shutil.which(tool)]
    if missing:
        raise SystemExit("error: render-art needs " + " and ".join(missing) +
                         "; without pngquant the backgrounds would lose their opaque marks")
    global SCALE, MAX_SIDE
    if args.hd:
        SCALE, MAX_SIDE = 2, 4096
    OUT = os.path.abspath(args.out or (tempfile.mkdtemp(prefix="duskmoor-hd-") if args.hd else OUT))
    os.makedirs(OUT, exist_ok=True)
    seen = {}
    for atlas in every:
        for svg in os.listdir(os.path.join(ART, atlas)):
            if svg.endswith(".svg"):
                name = svg[:-4]
                if name in seen and seen[name] != atlas:
                    raise SystemExit(f"error: sprite {name} is in both {seen[name]} and {atlas}")
                seen[name] = atlas
    # One atlas a core: the large-screen art is four times the pixels.
    with concurrent.futures.ProcessPoolExecutor(initializer=_worker_settings, initargs=(OUT, SCALE, MAX_SIDE)) as pool:
        written = sum(1 for done in pool.map(build_atlas, args.atlases or every) if done is not False)
    if not args.hd:
        write_layout_doc()
    print(f"render-art: wrote {written} atlases into {OUT}")


if __name__ == "__main__":
    main(sys.argv[1:])
