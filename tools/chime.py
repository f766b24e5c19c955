# The chimes: for the first child bred close to a target, three bell notes rising
# through a D major chord (A5, D6, F#6); for the finish, both targets bred, a longer
# run up the chord to D7 that blooms into the whole chord. In the music's own key and
# timbre, with a short echo. Synthesised here, no randomness; 16-bit mono WAV.
import wave

import numpy as np

from music import RATE, bell, hz

SECONDS = 1.6
NOTES = [(0.00, 81, 0.55), (0.09, 86, 0.50), (0.18, 90, 0.45)]  # start (s), midi, velocity
PEAK = 0.45  # of full scale: soft beside the music

FINISH_SECONDS = 2.8
# D6, F#6, A6, D7 one after another, then the chord from D5 to F#7 at once.
FINISH_NOTES = [(0.00, 86, 0.50), (0.11, 90, 0.50), (0.22, 93, 0.52), (0.33, 98, 0.55),
                (0.55, 74, 0.30), (0.55, 81, 0.32), (0.55, 86, 0.36), (0.55, 90, 0.40),
                (0.55, 102, 0.30)]
FINISH_PEAK = 0.5  # a little above the first child's chime: it is the bigger moment


def render(notes=NOTES, seconds=SECONDS, peak=PEAK):
    n = int(seconds * RATE)
    out = np.zeros(n)
    for start, note, velocity in notes:
        tone = bell(hz(note), seconds - start, velocity)
        s = int(start * RATE)
        tone = tone[:n - s]  # a rounded start can leave the last sample beyond the end
        out[s:s + len(tone)] += tone
    # A faint echo, so the chime sits in the same room as the music's hall.
    delay = int(0.11 * RATE)
    echo = np.zeros(n)
    echo[delay:] = out[:-delay] * 0.25
    out = out + echo
    fade = np.clip((seconds - np.arange(n) / RATE) / 0.3, 0, 1)  # ends in silence
    out *= fade
    return out / np.abs(out).max() * peak


def write(out_path, samples):
    data = np.round(samples * 32767).astype("<i2")
    with wave.open(out_path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def make(out_path):
    write(out_path, render())


def make_finish(out_path):
    write(out_path, render(FINISH_NOTES, FINISH_SECONDS, FINISH_PEAK))
