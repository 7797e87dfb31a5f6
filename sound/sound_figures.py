#!/usr/bin/env python3
"""Prints each sound file's length and level; with --check, fails on a file out of bounds.

Usage: sound_figures.py [--check] FILE...
One line a file: `NAME  LENGTH ms  peak P dBFS  RMS R dBFS` (RMS over the part louder than
-60 dBFS, so that a fade-out does not pull it down). --check exits 1, naming the file, when a
file is not 16-bit mono PCM, lasts under 40 ms or over 1 s, peaks above -6 dBFS or below
-30 dBFS (too loud, or next to nothing), or starts or ends away from silence (a click).
"""
import math
import struct
import sys
import wave


def figures(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError("not 16-bit mono PCM")
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    samples = [v / 32768 for (v,) in struct.iter_unpack("<h", raw)]
    if not samples:
        raise ValueError("no samples")
    peak = max(abs(v) for v in samples)
    loud = [v for v in samples if abs(v) > 0.001] or samples
    rms = math.sqrt(sum(v * v for v in loud) / len(loud))
    db = lambda x: 20 * math.log10(x) if x > 0 else float("-inf")
    return {
        "ms": 1000 * len(samples) / rate,
        "peak": db(peak),
        "rms": db(rms),
        "edge": max(abs(samples[0]), abs(samples[-1])),
    }


def main():
    args = sys.argv[1:]
    check = "--check" in args
    files = [a for a in args if a != "--check"]
    if not files:
        sys.exit(__doc__)
    bad = []
    for path in files:
        name = path.rsplit("/", 1)[-1]
        try:
            f = figures(path)
        except (OSError, EOFError, ValueError, wave.Error) as e:
            print(f"{name}: {e}")
            bad.append(name)
            continue
        print(f"{name:18} {f['ms']:6.0f} ms  peak {f['peak']:6.1f} dBFS  RMS {f['rms']:6.1f} dBFS")
        if not (40 <= f["ms"] <= 1000 and -30 <= f["peak"] <= -6 and f["edge"] < 0.01):
            bad.append(name)
    if check and bad:
        print("out of bounds: " + ", ".join(bad))
        sys.exit(1)


if __name__ == "__main__":
    main()
