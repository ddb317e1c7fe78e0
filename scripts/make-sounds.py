#!/usr/bin/env python3
"""Writes the four message sounds of resources/Sounds: short synthesized tones, our own work.

Run from the repository root after changing a tone; the WAV files are kept in the repository.
"""
import math
import struct
import wave

RATE = 22050


def tone(frequencies, seconds, decay):
    """A bell-like tone: the frequencies summed, a soft attack and an exponential decay."""
    samples = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        attack = min(1.0, t / 0.005)
        level = attack * math.exp(-decay * t)
        value = sum(math.sin(2 * math.pi * f * t) for f in frequencies) / len(frequencies)
        samples.append(level * value)
    return samples


def write(name, samples):
    with wave.open(f"resources/Sounds/{name}", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 0.6 * 32767)) for s in samples))


write("notify.wav", tone([880], 0.12, 18) + tone([1320], 0.18, 14))
write("chimes.wav", tone([1568, 3136], 0.22, 10) + tone([1319, 2638], 0.22, 10) + tone([1047, 2094], 0.4, 7))
write("chord.wav", tone([523, 659, 784], 0.7, 5))
write("Ding.wav", tone([1760, 2640, 4400], 0.6, 8))
