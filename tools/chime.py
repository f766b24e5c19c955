# The chime for the first child bred close to a target: three bell notes rising
# through a D major chord (A5, D6, F#6), in the music's own key and timbre, with a
# short echo. Synthesised here, no randomness; written as 16-bit mono WAV.
import wave

import numpy as np

from music import RATE, bell, hz

SECONDS = 1.6
NOTES = [(0.00, 81, 0.55), (0.09, 86, 0.50), (0.18, 90, 0.45)]  # start (s), midi, velocity
PEAK = 0.45  # of full scale: soft beside the music


def render():
    n = int(SECONDS * RATE)
    out = np.zeros(n)
    for start, note, velocity in NOTES:
        tone = bell(hz(note), SECONDS - start, velocity)
        s = int(start * RATE)
        out[s:s + len(tone)] += tone
    # A faint echo, so the chime sits in the same room as the music's hall.
    delay = int(0.11 * RATE)
    echo = np.zeros(n)
    echo[delay:] = out[:-delay] * 0.25
    out = out + echo
    fade = np.clip((SECONDS - np.arange(n) / RATE) / 0.3, 0, 1)  # ends in silence
    out *= fade
    return out / np.abs(out).max() * PEAK


def make(out_path):
    data = np.round(render() * 32767).astype("<i2")
    with wave.open(out_path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())
