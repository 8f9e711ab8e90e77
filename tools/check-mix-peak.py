#!/usr/bin/env python3
"""Plays the walkthrough headless through the real mixer on SDL's disk audio driver and checks
the recording: no sample may reach full scale (a clipped sample). Prints the peak in dBFS.

    tools/check-mix-peak.py [--game build/src/app/duskmoor] [--keep FILE]
"""
import argparse
import array
import math
import os
import subprocess
import sys
import tempfile


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(prog="check-mix-peak.py", description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(root, "build", "src", "app", "duskmoor"),
                    help="the game to play (default: the build's; ./run test builds it)")
    ap.add_argument("--keep", help="also keep the raw recording here")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f"error: no game at {args.game}; build it with ./run test, or give --game")

    with tempfile.TemporaryDirectory(prefix="duskmoor-mix-") as tmp:
        raw = args.keep or os.path.join(tmp, "mix.raw")
        run = subprocess.run(
            [args.game, "--headless", "--walkthrough", "--data-dir", os.path.join(tmp, "data"),
             "--resources", os.path.join(root, "resources"), "--audio-out", raw],
            capture_output=True, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stdout + run.stderr)
            print(f"the walkthrough failed (exit {run.returncode})")
            return 1
        samples = array.array("h")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())
        if sys.byteorder != "little":
            samples.byteswap()
    if not samples:
        print("the recording is empty (no audio through the disk driver?)")
        return 1
    peak = max(max(samples), -min(samples))
    clipped = sum(1 for s in samples if s >= 32767 or s <= -32767)
    seconds = len(samples) / 2 / 44100
    db = 20 * math.log10(peak / 32768) if peak else float("-inf")
    print(f"{seconds:.1f} s recorded, peak {peak} ({db:.2f} dBFS), {clipped} clipped samples")
    return 1 if clipped else 0


if __name__ == "__main__":
    sys.exit(main())
