#!/usr/bin/env bash
# Renders the game's icon (packaging/duskmoor.svg) into the sizes a desktop and the window need:
#   packaging/icons/<N>x<N>/org.duskmoor.Duskmoor.png   installed into share/icons/hicolor/
#   resources/icons/duskmoor.png                         the window's own icon (128 px)
# The files are committed; run this after changing the SVG. rsvg-convert gives the same bytes
# for the same SVG, so an unchanged icon leaves the tree unchanged.
#   tools/make-icons.sh [--out DIR]   (DIR instead of the tree: to look before committing)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root"
case "${1:-}" in
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    --out) out="${2:?--out needs a folder}"; mkdir -p "$out" ;;
    "") ;;
    *) echo "make-icons: unknown argument $1 (see --help)" >&2; exit 2 ;;
esac
command -v rsvg-convert >/dev/null || { echo "make-icons: needs rsvg-convert (Debian package librsvg2-bin)" >&2; exit 1; }
svg="$root/packaging/duskmoor.svg"
for n in 32 48 64 128 256 512; do
    mkdir -p "$out/packaging/icons/${n}x${n}"
    rsvg-convert -w "$n" -h "$n" "$svg" -o "$out/packaging/icons/${n}x${n}/org.duskmoor.Duskmoor.png"
done
mkdir -p "$out/resources/icons"
rsvg-convert -w 128 -h 128 "$svg" -o "$out/resources/icons/duskmoor.png"
echo "make-icons: wrote the icons under $out"
