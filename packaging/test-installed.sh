#!/usr/bin/env bash
# Checks an installed game: its desktop entry and metainfo pass Debian's validators (where they
# are installed), and the installed duskmoor, started from an unrelated folder, says its
# version, finds no problem in its own content and plays 30 frames headless from it.
#   packaging/test-installed.sh PREFIX        e.g. a `cmake --install --prefix` folder, or
#                                             the usr/ of an unpacked .deb
#   packaging/test-installed.sh --install BUILD   installs BUILD into a scratch prefix first
set -euo pipefail
scratch=""
trap '[ -n "$scratch" ] && rm -rf "$scratch"' EXIT
if [ "${1:-}" = "--install" ]; then
    scratch="$(mktemp -d)"
    cmake --install "${2:?--install needs a build folder}" --prefix "$scratch/prefix" >/dev/null
    prefix="$scratch/prefix"
else
    prefix="$(cd "${1:?usage: test-installed.sh PREFIX | --install BUILD}" && pwd)"
fi
fail() { echo "test-installed: $*" >&2; exit 1; }
[ -x "$prefix/bin/duskmoor" ] || fail "no $prefix/bin/duskmoor"
desktop="$prefix/share/applications/org.duskmoor.Duskmoor.desktop"
metainfo="$prefix/share/metainfo/org.duskmoor.Duskmoor.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"
for n in 48 128 256; do
    [ -f "$prefix/share/icons/hicolor/${n}x${n}/apps/org.duskmoor.Duskmoor.png" ] || fail "no ${n}px icon"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
else
    echo "test-installed: desktop-file-validate missing (Debian package desktop-file-utils); not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || { appstreamcli validate --no-net "$metainfo"; fail "appstreamcli refused $metainfo"; }
else
    echo "test-installed: appstreamcli missing (Debian package appstream); not validated"
fi
away="$(mktemp -d)"
data="$(mktemp -d)"
trap '[ -n "$scratch" ] && rm -rf "$scratch"; rm -rf "$away" "$data"' EXIT
cd "$away"
version="$("$prefix/bin/duskmoor" --version)" || fail "--version failed"
case "$version" in "duskmoor "[0-9]*) ;; *) fail "--version said '$version'" ;; esac
log="$away/run.log"
# Its content passes the checker as the source tree's does.
if ! "$prefix/bin/duskmoor" check >"$log" 2>&1; then
    grep -v '^warning' "$log" | tail -20; fail "duskmoor check of the installed resources found problems"
fi
if ! "$prefix/bin/duskmoor" --headless --frames 30 --data-dir "$data" >"$log" 2>&1; then
    cat "$log"; fail "the installed game did not run 30 frames"
fi
if grep -q '^\[error\]' "$log"; then cat "$log"; fail "the installed game logged errors"; fi
# A package made with the large-screen art draws a 4K screen from it.
if [ -d "$prefix/share/duskmoor/resources/sprites_hd" ]; then
    "$prefix/bin/duskmoor" --headless --size 3840x2160 --frames 30 --data-dir "$data" \
        --screenshot "$away/4k.png" >"$log" 2>&1 || { cat "$log"; fail "the 4K run failed"; }
    grep -q 'large-screen art' "$log" || { cat "$log"; fail "a 4K screen did not take the large-screen art"; }
    if grep -q '^\[error\]' "$log"; then cat "$log"; fail "the 4K run logged errors"; fi
fi
echo "test-installed: $version runs from $prefix"
