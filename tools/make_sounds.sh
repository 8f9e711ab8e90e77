#!/usr/bin/env bash
# Makes Duskmoor's sound effects with sox and writes them as small Ogg files into
# resources/audio/sfx/ (the music is rendered from its scores by tools/make-music.py). The
# build never runs this; run it by hand after changing a sound and
# commit the files it writes.
#   tools/make_sounds.sh              every effect into resources/audio/sfx/
#   tools/make_sounds.sh --out DIR    into DIR instead, to listen first
# Needs sox with Ogg Vorbis support (Debian packages sox and libsox-fmt-base). Its noise is
# drawn from a fixed seed (-R), so the same script gives the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT_SFX=resources/audio/sfx
case "${1:-}" in
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    --out) OUT_SFX="${2:?--out needs a folder}" ;;
    "") ;;
    *) echo "make_sounds: unknown argument $1 (see --help)" >&2; exit 2 ;;
esac
command -v sox >/dev/null || { echo "make_sounds: needs sox (Debian package sox)" >&2; exit 1; }
command sox -h 2>/dev/null | grep -qw vorbis ||
    { echo "make_sounds: sox cannot write Ogg Vorbis (Debian package libsox-fmt-base)" >&2; exit 1; }
# Every sox below draws the same noise on every run.
sox() { command sox -R "$@"; }
mkdir -p "$OUT_SFX"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

RATE=22050
tone() {  # tone OUT LEN TYPE FREQ ATTACK RELEASE GAIN_DB
    sox -n -r $RATE -c 1 "$1" synth "$2" "$3" "$4" fade q "$5" "$2" "$6" gain "$7"
}
ogg() {  # ogg IN OUT QUALITY
    sox "$1" -r $RATE -c 1 -C "$3" "$2"
}


# ---- effects ------------------------------------------------------------------------------
fx() {  # fx NAME IN  (normalises and writes)
    sox "$2" "$TMP/$1.n.wav" norm -4
    ogg "$TMP/$1.n.wav" "$OUT_SFX/$1.ogg" 2
    echo "make_sounds: $OUT_SFX/$1.ogg"
}

# click: a short bright tick for buttons
tone "$TMP/click.wav" 0.05 square 2200 0.001 0.045 -10
sox "$TMP/click.wav" "$TMP/click2.wav" lowpass 4000
fx click "$TMP/click2.wav"

# tap: a soft wooden knock for taps on the scene
tone "$TMP/tap.wav" 0.09 sine 520 0.002 0.085 -6
fx tap "$TMP/tap.wav"

# whoosh: filtered noise rising and falling, for screens and swipes
sox -n -r $RATE -c 1 "$TMP/whoosh.wav" synth 0.45 pinknoise fade q 0.18 0.45 0.25 bandpass 900 1.2q gain -3
fx whoosh "$TMP/whoosh.wav"
sox -n -r $RATE -c 1 "$TMP/swipe.wav" synth 0.22 brownnoise fade q 0.05 0.22 0.15 highpass 600
fx swipe "$TMP/swipe.wav"

# chime: two bell partials, for picking up and hints
tone "$TMP/ch1.wav" 0.8 sine 1318.5 0.005 0.75 -8
tone "$TMP/ch2.wav" 0.8 sine 1975.5 0.005 0.6 -14
sox -m "$TMP/ch1.wav" "$TMP/ch2.wav" "$TMP/chime.wav"
fx chime "$TMP/chime.wav"

# pickup: a quick rising two-note blip
tone "$TMP/p1.wav" 0.08 triangle 880 0.003 0.05 -6
tone "$TMP/p2.wav" 0.16 triangle 1318.5 0.003 0.14 -6
sox "$TMP/p1.wav" "$TMP/p2.wav" "$TMP/pickup.wav"
fx pickup "$TMP/pickup.wav"

# solve / success: a bright major arpeggio
notes=(C5 E5 G5 C6) parts=()
for n in "${notes[@]}"; do tone "$TMP/s_$n.wav" 0.14 triangle "$n" 0.004 0.12 -6; parts+=("$TMP/s_$n.wav"); done
tone "$TMP/s_tail.wav" 0.35 sine C6 0.004 0.33 -8
sox "${parts[@]}" "$TMP/s_tail.wav" "$TMP/success.wav"
fx success "$TMP/success.wav"
tone "$TMP/so1.wav" 0.12 sine G4 0.004 0.1 -6
tone "$TMP/so2.wav" 0.45 sine D5 0.004 0.42 -6
sox "$TMP/so1.wav" "$TMP/so2.wav" "$TMP/solve.wav" echo 0.8 0.6 60 0.3
fx solve "$TMP/solve.wav"

# unlock: a metallic click then a latch
tone "$TMP/u1.wav" 0.04 square 1500 0.001 0.035 -12
sox -n -r $RATE -c 1 "$TMP/u2.wav" synth 0.12 noise fade q 0.002 0.12 0.1 bandpass 2500 2q gain -6
sox "$TMP/u1.wav" "$TMP/u2.wav" "$TMP/unlock.wav"
fx unlock "$TMP/unlock.wav"

# locked / wrong: a low dull double knock
tone "$TMP/w1.wav" 0.1 sine 180 0.002 0.09 -4
sox -n -r $RATE -c 1 "$TMP/wgap.wav" trim 0 0.05
sox "$TMP/w1.wav" "$TMP/wgap.wav" "$TMP/w1.wav" "$TMP/locked.wav"
fx locked "$TMP/locked.wav"
tone "$TMP/wr1.wav" 0.14 sawtooth 220 0.003 0.12 -12
tone "$TMP/wr2.wav" 0.22 sawtooth 196 0.003 0.2 -12
sox "$TMP/wr1.wav" "$TMP/wr2.wav" "$TMP/wrong.raw.wav"
sox "$TMP/wrong.raw.wav" "$TMP/wrong.wav" lowpass 1200
fx wrong "$TMP/wrong.wav"

# page: paper, a short noise sweep
sox -n -r $RATE -c 1 "$TMP/page.wav" synth 0.3 whitenoise fade q 0.03 0.3 0.22 bandpass 3000 0.8q gain -8
fx page "$TMP/page.wav"

# dial: a tiny ratchet tick; toggle: a switch; slide: stone on stone
tone "$TMP/dial.wav" 0.03 square 3000 0.001 0.028 -14
fx dial "$TMP/dial.wav"
tone "$TMP/t1.wav" 0.03 square 900 0.001 0.025 -10
tone "$TMP/t2.wav" 0.05 sine 600 0.001 0.045 -6
sox "$TMP/t1.wav" "$TMP/t2.wav" "$TMP/toggle.wav"
fx toggle "$TMP/toggle.wav"
sox -n -r $RATE -c 1 "$TMP/slide.wav" synth 0.35 brownnoise fade q 0.04 0.35 0.2 lowpass 500 gain -2
fx slide "$TMP/slide.wav"

# door and drawer: a low creak with a thump
sox -n -r $RATE -c 1 "$TMP/creak.wav" synth 0.5 sawtooth 90-140 fade q 0.05 0.5 0.2 bandpass 400 3q gain -10
tone "$TMP/thump.wav" 0.15 sine 70 0.002 0.14 -2
sox "$TMP/creak.wav" "$TMP/thump.wav" "$TMP/door.wav"
fx door "$TMP/door.wav"
sox -n -r $RATE -c 1 "$TMP/drawer.wav" synth 0.4 brownnoise fade q 0.03 0.4 0.1 bandpass 700 1q gain -2
fx drawer "$TMP/drawer.wav"

# pop: a bubble for tiles and items appearing
sox -n -r $RATE -c 1 "$TMP/pop.wav" synth 0.08 sine 400-1200 fade q 0.002 0.08 0.05 gain -4
fx pop "$TMP/pop.wav"

# ---- the workshop and the tower ----------------------------------------------------------
# ratchet: the regulator's fine clicks; pump: the reservoir's plunger
tone "$TMP/r1.wav" 0.02 square 2600 0.001 0.018 -14
sox -n -r $RATE -c 1 "$TMP/rgap.wav" trim 0 0.03
sox "$TMP/r1.wav" "$TMP/rgap.wav" "$TMP/r1.wav" "$TMP/rgap.wav" "$TMP/r1.wav" "$TMP/ratchet.wav"
fx ratchet "$TMP/ratchet.wav"
sox -n -r $RATE -c 1 "$TMP/pump.wav" synth 0.3 brownnoise fade q 0.05 0.3 0.15 bandpass 300 1.5q gain -2
fx pump "$TMP/pump.wav"
# bell: a tower bell, a low partial under two bright ones, fading within a second
tone "$TMP/b1.wav" 0.95 sine 392 0.004 0.9 -6
tone "$TMP/b2.wav" 0.8 sine 987.8 0.004 0.75 -14
tone "$TMP/b3.wav" 0.5 sine 1568 0.002 0.45 -20
sox -m "$TMP/b1.wav" "$TMP/b2.wav" "$TMP/b3.wav" "$TMP/bell.wav"
fx bell "$TMP/bell.wav"
# thud: a brass weight set down on its peg; shuffle: a cup slid over the table
tone "$TMP/th1.wav" 0.18 sine 110 0.002 0.17 -2
tone "$TMP/th2.wav" 0.06 triangle 1400 0.001 0.05 -16
sox -m "$TMP/th1.wav" "$TMP/th2.wav" "$TMP/thud.wav"
fx thud "$TMP/thud.wav"
sox -n -r $RATE -c 1 "$TMP/shuffle.wav" synth 0.25 pinknoise fade q 0.03 0.25 0.12 bandpass 1800 1q gain -6
fx shuffle "$TMP/shuffle.wav"

echo "make_sounds: $(ls "$OUT_SFX"/*.ogg | wc -l) effects in $OUT_SFX"
