#!/usr/bin/env python3
"""Makes the table's sound effects: short, quiet tones and noises, synthesized here.

Usage: make_sounds.py FOLDER
Writes one 16-bit mono PCM WAV file per effect into FOLDER, the same bytes on every run (the
noise comes from a seeded generator). Python's standard library only.
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 44100  # and one channel, 16 bits: the format of sound/effects.h
# Full scale is far too loud for a card game played beside other programs: every sound peaks
# at this share of it, about -12 dBFS, and the volume menu lowers it from there.
PEAK = 0.25


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(n, attack, release):
    """A ramp up over `attack` seconds and down over `release`, so that no sound clicks."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        if i >= n - r:
            g = min(g, (n - 1 - i) / r)
        out.append(max(0.0, g))
    return out


def tone(freq, seconds, decay=6.0, harmonics=((1, 1.0), (2, 0.3), (3, 0.1)), attack=0.004):
    """A plucked or struck note: a few harmonics under an exponential decay."""
    n = int(seconds * RATE)
    env = envelope(n, attack, 0.02)
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(a * math.sin(2 * math.pi * freq * h * t) for h, a in harmonics)
        out.append(v * math.exp(-decay * t) * env[i])
    return out


def noise(seconds, seed, low=0.0, decay=30.0, attack=0.002):
    """Noise through a one-pole low-pass of strength `low` (0: none), decaying quickly."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, 0.01)
    out, y = [], 0.0
    for i in range(n):
        x = rng.uniform(-1.0, 1.0)
        y = low * y + (1.0 - low) * x
        out.append(y * math.exp(-decay * i / RATE) * env[i])
    return out


def mix(*parts):
    """Sums (offset seconds, samples, gain) parts into one signal."""
    length = max(int(off * RATE) + len(s) for off, s, _ in parts)
    out = [0.0] * length
    for off, s, gain in parts:
        start = int(off * RATE)
        for i, v in enumerate(s):
            out[start + i] += gain * v
    return out


def normalised(samples, gain):
    top = max(abs(v) for v in samples) or 1.0
    return [gain * PEAK * v / top for v in samples]


def laid():
    # A card set down on cloth: a soft thump under a short papery tick.
    return mix((0.0, tone(140, 0.09, decay=45, harmonics=((1, 1.0),)), 0.8),
               (0.0, noise(0.06, 1, low=0.55, decay=70), 0.6))


def taken():
    # A card slid off the deck: a swish that brightens and fades.
    rng = random.Random(2)
    n = int(0.13 * RATE)
    env = envelope(n, 0.03, 0.06)
    out, y = [], 0.0
    for i in range(n):
        low = 0.9 - 0.5 * i / n
        y = low * y + (1 - low) * rng.uniform(-1, 1)
        out.append(y * env[i])
    return out


def shuffle():
    # A riffle: a run of quick card ticks, closer together towards the end.
    parts, t = [], 0.0
    for k in range(14):
        parts.append((t, noise(0.025, 10 + k, low=0.35, decay=120), 1.0 - 0.03 * k))
        t += 0.034 - 0.0012 * k
    return mix(*parts)


def banner():
    # A bright two-note call.
    return mix((0.0, tone(784, 0.16, decay=14), 1.0), (0.09, tone(1047, 0.2, decay=12), 1.0))


def seat_out():
    # Three rising notes of a major chord.
    return mix(*[(0.07 * k, tone(f, 0.22, decay=11), 1.0) for k, f in enumerate((523, 659, 784))])


def win():
    # Four rising notes, then the chord held a moment.
    notes = (523, 659, 784, 1047)
    parts = [(0.09 * k, tone(f, 0.25, decay=9), 1.0) for k, f in enumerate(notes)]
    parts += [(0.38, tone(f, 0.45, decay=5), 0.6) for f in notes]
    return mix(*parts)


def lose():
    # Three falling notes of a minor chord, soft and slow.
    return mix(*[(0.16 * k, tone(f, 0.32, decay=7, harmonics=((1, 1.0), (2, 0.15))), 1.0)
                 for k, f in enumerate((392, 311, 262))])


def refused():
    # Two low, dull buzzes: no.
    buzz = tone(165, 0.09, decay=10, harmonics=((1, 1.0), (3, 0.33), (5, 0.2)), attack=0.008)
    return mix((0.0, buzz, 1.0), (0.12, buzz, 1.0))


# The file names are the game's (sound/effects.h), each with its peak as a share of PEAK: the
# buzz and the swish sound louder than their peaks say, and are brought down to the others.
SOUNDS = {
    "snd_laid.wav": (laid, 1.0),
    "snd_taken.wav": (taken, 0.8),
    "snd_shuffle.wav": (shuffle, 1.0),
    "snd_banner.wav": (banner, 1.0),
    "snd_out.wav": (seat_out, 1.0),
    "snd_win.wav": (win, 1.0),
    "snd_lose.wav": (lose, 1.0),
    "snd_refused.wav": (refused, 0.6),
}


def write(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767)))) for v in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, (make, gain) in SOUNDS.items():
        write(folder / name, normalised(make(), gain))


if __name__ == "__main__":
    main()
