#!/usr/bin/env python3
"""Renders Duskmoor's music from the scores in art/music/ into resources/audio/music/.

Each score (`art/music/<name>.score`) is written by hand: a tempo, a metre, the voices with
their General MIDI instruments, and sections of bars (a line starting with # is a comment), each bar a chord and a melody. The
voices other than the melody play figures of the bar's chord (held pads, walking bass,
arpeggios), so a score reads like a lead sheet. The form line strings the sections together.

    python3 tools/make-music.py            every score
    python3 tools/make-music.py menu       only art/music/menu.score
    python3 tools/make-music.py --midi     also keep the .mid files beside the .ogg files
    python3 tools/make-music.py --out DIR  write the tracks into DIR instead, to listen first

Needs fluidsynth with Debian's General MIDI sound font (fluid-soundfont-gm), ffmpeg, sox and
oggenc (vorbis-tools). The game's build never runs this; commit the .ogg files it writes.

Every track loops without a seam: the form is rendered twice in a row and exactly the second
pass is kept, so the reverb and the release of the last bar ring on into the first. Every
track is brought to the same loudness (-18 LUFS integrated) with its peaks kept under -1.5 dBFS.
"""

import argparse
import json
import math
import shutil
import zlib
import os
import re
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCORES = os.path.join(ROOT, "art", "music")
OUT = os.path.join(ROOT, "resources", "audio", "music")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TICKS = 480  # per beat
TARGET_LUFS = -18.0
PEAK_DB = -1.5

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6), "add9": (0, 4, 7, 14), "m9": (0, 3, 7, 14),
    "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9),
}


def note_number(name):
    """'C4' is middle C (60); sharps with '#', flats with 'b'."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not m:
        raise ValueError(f"not a note: {name!r}")
    base = NOTE_BASE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + base


def parse_chord(text):
    """'Am7', 'F', 'G/B', 'Bbmaj7' -> (root pitch class, intervals, bass pitch class)."""
    m = re.fullmatch(r"([A-G][#b]?)([a-z0-9]*)(?:/([A-G][#b]?))?", text)
    if not m or m.group(2) not in CHORD_SHAPES:
        raise ValueError(f"not a chord: {text!r}")
    root = note_number(m.group(1) + "4") % 12
    bass = note_number(m.group(3) + "4") % 12 if m.group(3) else root
    return root, CHORD_SHAPES[m.group(2)], bass


class Score:
    def __init__(self, path):
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.tempo = 80.0
        self.meter = 4
        self.voices = []  # dicts: name, program, pan, volume, figure, octave
        self.sections = {}
        self.form = []
        self.reverb = 0.6
        section = None
        for lineno, raw in enumerate(open(path, encoding="utf-8"), 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            try:
                word, _, rest = line.partition(" ")
                if word == "tempo":
                    self.tempo = float(rest)
                elif word == "meter":
                    self.meter = int(rest)
                elif word == "reverb":
                    self.reverb = float(rest)
                elif word == "voice":
                    parts = rest.split()
                    voice = {"name": parts[0], "program": int(parts[1]), "pan": 0.0, "volume": 90,
                             "figure": "melody" if parts[0] == "melody" else "hold", "octave": 4}
                    for opt in parts[2:]:
                        key, _, value = opt.partition("=")
                        voice[key] = value if key == "figure" else float(value)
                    self.voices.append(voice)
                elif word == "section":
                    section = rest.strip()
                    self.sections[section] = []
                elif word == "form":
                    self.form = rest.split()
                else:
                    chord, _, melody = line.partition(":")
                    bar = {"chord": parse_chord(chord.strip()), "melody": []}
                    beats = 0.0
                    for token in filter(None, (t.strip() for t in melody.split(","))):
                        pitch, dur = token.split()
                        beats += float(dur)
                        bar["melody"].append((None if pitch == "r" else note_number(pitch), float(dur)))
                    if bar["melody"] and abs(beats - self.meter) > 1e-6:
                        raise ValueError(f"the melody fills {beats} beats of {self.meter}")
                    self.sections[section].append(bar)
            except (ValueError, IndexError, KeyError) as error:
                sys.exit(f"{path}:{lineno}: {error}")
        for name in self.form:
            if name not in self.sections:
                sys.exit(f"{path}: the form names a section {name!r} that is not written")

    def bars(self):
        for name in self.form:
            yield from self.sections[name]

    def seconds(self):
        return sum(1 for _ in self.bars()) * self.meter * 60.0 / self.tempo


def chord_pitches(chord, low, count):
    """The chord's notes upward from the first one at or above `low`."""
    root, shape, _ = chord
    out = []
    octave = low - (low % 12)
    while len(out) < count:
        for interval in shape:
            pitch = octave + root + interval
            if pitch >= low and len(out) < count:
                out.append(pitch)
        octave += 12
    return sorted(out)


def figure_notes(voice, bar, meter, bar_index):
    """(start beat, length in beats, pitch, velocity) for a voice that plays the bar's chord."""
    chord = bar["chord"]
    base = int(12 * (voice["octave"] + 1))
    fig = voice["figure"]
    notes = []
    if fig == "hold":  # a pad: the chord held through the bar, re-struck softly
        for p in chord_pitches(chord, base, 3):
            notes.append((0.0, meter, p, 62))
    elif fig == "bass":  # root on one, the fifth or the bass note later in the bar
        _, _, bass = chord
        root = base + bass
        notes.append((0.0, meter / 2 if meter % 2 == 0 else 2.0, root, 84))
        fifth = root + 7 if (bar_index % 2 == 0) else root + 12
        if meter % 2 == 0:
            notes.append((meter / 2, meter / 2, fifth, 74))
        else:
            notes.append((2.0, 1.0, fifth, 70))
    elif fig == "pedal":  # one long bass note
        notes.append((0.0, meter, base + chord[2], 78))
    elif fig in ("arp", "arpdown", "arpwave"):  # eighths over two octaves of the chord
        pitches = chord_pitches(chord, base, 6)
        if fig == "arpdown":
            pitches = list(reversed(pitches))
        elif fig == "arpwave":
            pitches = pitches[:4] + pitches[4:][::-1] + pitches[1:3][::-1]
        steps = int(meter * 2)
        for i in range(steps):
            vel = 70 if i == 0 else (58 if i % 2 == 0 else 48)
            notes.append((i * 0.5, 0.9, pitches[i % len(pitches)], vel))
    elif fig == "pluck":  # off-beat chord plucks
        pitches = chord_pitches(chord, base, 3)
        for beat in range(1, meter):
            for p in pitches:
                notes.append((float(beat), 0.5, p, 52))
    elif fig == "bells":  # a soft chime on the first beat of every other bar
        if bar_index % 2 == 0:
            for p in chord_pitches(chord, base, 2):
                notes.append((0.0, meter * 2.0, p, 50))
    else:
        raise ValueError(f"unknown figure {fig!r}")
    return notes


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def write_midi(score, path, passes):
    """A type-1 MIDI file: a tempo track and one track per voice."""
    tracks = []
    tempo_track = [(0, bytes([0xFF, 0x51, 0x03]) + struct.pack(">I", int(60_000_000 / score.tempo))[1:])]
    tracks.append(tempo_track)
    bars = list(score.bars()) * passes
    for channel, voice in enumerate(score.voices):
        ch = channel if channel < 9 else channel + 1  # channel 10 is percussion
        events = [
            (0, bytes([0xC0 | ch, int(voice["program"])])),
            (0, bytes([0xB0 | ch, 7, int(voice["volume"])])),
            (0, bytes([0xB0 | ch, 10, max(0, min(127, int(64 + voice["pan"] * 63)))])),
            (0, bytes([0xB0 | ch, 91, int(score.reverb * 127)])),
        ]
        for index, bar in enumerate(bars):
            start = index * score.meter
            if voice["figure"] == "melody":
                beat = 0.0
                notes = []
                for pitch, dur in bar["melody"]:
                    if pitch is not None:
                        shift = int(12 * (voice["octave"] - 4))
                        # a little human accent: stronger on the beat, softer off it
                        vel = 92 if abs(beat - round(beat)) < 1e-6 else 80
                        notes.append((beat, dur * 0.96, pitch + shift, vel))
                    beat += dur
            else:
                notes = figure_notes(voice, bar, score.meter, index)
            for beat, length, pitch, vel in notes:
                on = int(round((start + beat) * TICKS))
                off = int(round((start + beat + length) * TICKS))
                events.append((on, bytes([0x90 | ch, pitch, vel])))
                events.append((off, bytes([0x80 | ch, pitch, 0])))
        # note-offs before note-ons at the same tick, so a repeated note is struck again
        events.sort(key=lambda e: (e[0], 0 if (e[1][0] & 0xF0) == 0x80 else 1))
        tracks.append(events)
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS))
        for events in tracks:
            body = bytearray()
            now = 0
            for tick, data in events:
                body += var_len(tick - now) + data
                now = tick
            body += b"\x00\xFF\x2F\x00"
            f.write(b"MTrk" + struct.pack(">I", len(body)) + body)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True)


def loudness(wav):
    """Integrated loudness (LUFS) and true peak (dBFS) as ffmpeg measures them."""
    out = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", wav, "-af",
                          "loudnorm=print_format=json", "-f", "null", "-"],
                         capture_output=True, text=True).stderr
    data = json.loads(out[out.rindex("{"):out.rindex("}") + 1])
    return float(data["input_i"]), float(data["input_tp"])


def render(score, keep_midi):
    work = tempfile.mkdtemp(prefix="duskmoor-music-")
    mid = os.path.join(work, score.name + ".mid")
    write_midi(score, mid, passes=3)
    raw = os.path.join(work, score.name + ".raw.wav")
    run("fluidsynth", "-ni", "-g", "0.6", "-r", str(RATE), "-F", raw, SOUNDFONT, mid)
    period = score.seconds()
    loop = os.path.join(work, score.name + ".loop.wav")
    # The middle pass: both its start and its end carry the ring of the bar before them.
    run("sox", raw, loop, "trim", f"{int(round(period * RATE))}s", f"{int(round(period * RATE))}s")
    lufs, peak = loudness(loop)
    gain = TARGET_LUFS - lufs
    if peak + gain > PEAK_DB:
        gain = PEAK_DB - peak
    final = os.path.join(work, score.name + ".wav")
    run("sox", loop, final, "gain", f"{gain:.2f}")
    out = os.path.join(OUT, score.name + ".ogg")
    # A fixed stream serial (oggenc picks a random one): the same score gives the same file.
    # Quality 1 (about 80 kbit/s) keeps the phone's download small; the pads and plucked voices
    # hold up on a phone's speaker and headphones alike.
    run("oggenc", "-Q", "-q", "1", "--serial", str(zlib.crc32(score.name.encode()) & 0x7FFFFFFF), "-o", out, final)
    lufs_after, peak_after = loudness(final)
    print(f"{score.name}: {period:.1f} s, {lufs_after:.1f} LUFS, peak {peak_after:.1f} dBFS, "
          f"{os.path.getsize(out) // 1024} kB")
    if keep_midi:
        os.replace(mid, os.path.join(OUT, score.name + ".mid"))
    for f in os.listdir(work):
        os.remove(os.path.join(work, f))
    os.rmdir(work)


def main():
    global OUT
    ap = argparse.ArgumentParser(prog="make-music.py", description="Renders art/music/*.score into Ogg tracks.")
    ap.add_argument("scores", nargs="*", metavar="SCORE", help="score names (default: all)")
    ap.add_argument("--midi", action="store_true", help="also keep each score's .mid file")
    ap.add_argument("--out", default=OUT, help="where the tracks go (default: resources/audio/music)")
    args = ap.parse_args()
    known = sorted(os.path.splitext(f)[0] for f in os.listdir(SCORES) if f.endswith(".score"))
    unknown = [n for n in args.scores if n not in known]
    if unknown:
        sys.exit(f"error: no score {', '.join(unknown)} in art/music (there are: {' '.join(known)})")
    missing = [f"{tool} (Debian package {pkg})" for tool, pkg in
               (("fluidsynth", "fluidsynth"), ("ffmpeg", "ffmpeg"), ("oggenc", "vorbis-tools"), ("sox", "sox"))
               if not shutil.which(tool)]
    if not os.path.exists(SOUNDFONT):
        missing.append(f"the sound font {SOUNDFONT} (Debian package fluid-soundfont-gm)")
    if missing:
        sys.exit("error: make-music needs " + ", ".join(missing))
    OUT = os.path.abspath(args.out)
    os.makedirs(OUT, exist_ok=True)
    for name in args.scores or known:
        score = Score(os.path.join(SCORES, name + ".score"))
        seconds = score.seconds()
        if not 90 <= seconds <= 180:
            sys.exit(f"{name}: the form lasts {seconds:.0f} s; a track lasts 90 to 180 s")
        render(score, args.midi)
    print(f"make-music: wrote {len(args.scores or known)} tracks into {OUT}")


if __name__ == "__main__":
    main()
