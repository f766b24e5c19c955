# The background music: a calm 64-second piece in D major, composed and synthesised
# here (additive pads, FM bells, a soft lead, bass, bubbles and a faint water bed) and
# encoded with LAME. The piece is rendered on a circle: every note, reverb tail and
# modulation that runs past the end is folded back onto the beginning, so the last
# sample leads straight into the first and the loop has no seam.
import math
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
BEAT = 1.0                 # seconds: 60 beats a minute
BAR = 4 * BEAT
BARS = 16
LENGTH = int(round(BARS * BAR * RATE))  # samples in the loop: exactly 64 s

# Midi note numbers. One chord a bar; the eight-bar progression plays twice, and its
# last chord (A7sus4) resolves onto the first (Dmaj9) across the loop point.
PROGRESSION = [
    [50, 57, 61, 64, 66],   # Dmaj9      D A C# E F#
    [47, 54, 57, 61, 62],   # Bm9        B F# A C# D
    [43, 50, 54, 57, 59],   # Gmaj9      G D F# A B
    [45, 52, 57, 59, 64],   # Asus2      A E A B E
    [42, 49, 54, 57, 62],   # D/F#       F# C# F# A D
    [40, 47, 50, 54, 55],   # Em9        E B D F# G
    [43, 50, 54, 57, 59],   # Gmaj9
    [45, 50, 52, 55, 57],   # A7sus4     A D E G A
]
CHORDS = PROGRESSION * 2
ROOTS = [38, 35, 43, 45, 42, 40, 43, 45] * 2  # D2 B1 G2 A2 F#2 E2 G2 A2

# The lead, bars 9 to 15: (bar, beat, length in beats, midi note).
MELODY = [
    (8, 0, 1.5, 78), (8, 1.5, 0.5, 76), (8, 2, 1, 74), (8, 3, 1, 69),
    (9, 0, 2, 71), (9, 2, 1, 73), (9, 3, 1, 74),
    (10, 0, 1.5, 76), (10, 1.5, 0.5, 74), (10, 2, 2, 71),
    (11, 0, 3, 69),
    (12, 0, 1, 66), (12, 1, 1, 69), (12, 2, 1.5, 74), (12, 3.5, 0.5, 76),
    (13, 0, 2, 78), (13, 2, 1, 76), (13, 3, 1, 71),
    (14, 0, 3.5, 74),
]


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


class Loop:
    """A stereo buffer of the loop's length; notes added past its end wrap around."""

    def __init__(self):
        self.data = np.zeros((LENGTH, 2))

    def add(self, start_seconds, mono, pan=0.0, gain=1.0):
        left = gain * math.cos((pan + 1.0) * math.pi / 4.0)
        right = gain * math.sin((pan + 1.0) * math.pi / 4.0)
        self.add_stereo(start_seconds, mono * left, mono * right)

    def add_stereo(self, start_seconds, left, right):
        start = int(round(start_seconds * RATE)) % LENGTH
        n = len(left)
        first = min(n, LENGTH - start)
        self.data[start:start + first, 0] += left[:first]
        self.data[start:start + first, 1] += right[:first]
        if n > first:
            self.data[:n - first, 0] += left[first:]
            self.data[:n - first, 1] += right[first:]


def envelope(n, attack, release, total):
    """Raised-cosine attack, flat, then a raised-cosine release ending at `total` s."""
    t = np.arange(n) / RATE
    a = np.clip(t / attack, 0, 1)
    env = 0.5 - 0.5 * np.cos(np.pi * a)
    r = np.clip((total - t) / release, 0, 1)
    return env * (0.5 - 0.5 * np.cos(np.pi * r))


def pad_note(freq, seconds, rng):
    """A warm additive pad: eight soft partials in three slightly detuned voices."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    left = np.zeros(n)
    right = np.zeros(n)
    for cents, side in ((-7.0, -1), (0.0, 0), (6.0, 1)):
        f = freq * 2.0 ** (cents / 1200.0)
        voice = np.zeros(n)
        for h in range(1, 9):
            if f * h > 5000:
                break
            voice += np.sin(2 * np.pi * f * h * t + rng.uniform(0, 2 * np.pi)) / h ** 1.7
        if side <= 0:
            left += voice
        if side >= 0:
            right += voice
    env = envelope(n, 1.6, 2.4, seconds)
    return left * env, right * env


def bell(freq, seconds, velocity):
    """A soft FM bell, close to an electric piano: a warm 1:1 tone whose brightness
    fades after the strike, with a short high tine for the attack."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    index = 1.1 * np.exp(-t / 0.25) + 0.12
    tone = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * freq * t))
    tone += 0.18 * np.sin(2 * np.pi * freq * 3.5 * t) * np.exp(-t / 0.07)
    amp = np.exp(-t / 1.1) * np.clip(t / 0.004, 0, 1)
    amp *= np.clip((seconds - t) / 0.05, 0, 1)
    return velocity * tone * amp


def lead(freq, seconds):
    """A soft flute-like lead with delayed vibrato."""
    total = seconds + 0.7
    n = int(total * RATE)
    t = np.arange(n) / RATE
    vibrato = 1.0 + 0.0035 * np.sin(2 * np.pi * 4.8 * t) * np.clip((t - 0.35) / 0.5, 0, 1)
    phase = 2 * np.pi * freq * np.cumsum(vibrato) / RATE
    tone = np.sin(phase) + 0.18 * np.sin(2 * phase) + 0.06 * np.sin(3 * phase)
    breath = envelope(n, 0.12, 0.65, total)
    return tone * breath


def bass(freq, seconds):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    tone = np.sin(2 * np.pi * freq * t) + 0.22 * np.sin(4 * np.pi * freq * t)
    return tone * envelope(n, 0.35, 1.8, seconds)


def bubble(rng):
    """A rising blip, the sound a small air bubble makes leaving the water."""
    seconds = rng.uniform(0.07, 0.14)
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    f0 = rng.uniform(500, 1100)
    freq = f0 * (1.0 + 2.5 * t / seconds)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    amp = np.exp(-t / (seconds * 0.35)) * np.clip(t / 0.003, 0, 1)
    return np.sin(phase) * amp


def periodic_noise(rng, low, high):
    """Noise band-limited to low..high Hz that repeats exactly over the loop."""
    spectrum = np.fft.rfft(rng.standard_normal(LENGTH))
    f = np.fft.rfftfreq(LENGTH, 1.0 / RATE)
    shape = np.exp(-0.5 * (np.log(np.maximum(f, 1.0) / math.sqrt(low * high)) / math.log(high / low) * 2.5) ** 2)
    out = np.fft.irfft(spectrum * shape, n=LENGTH)
    return out / (np.abs(out).max() + 1e-12)


def lfo(cycles, phase=0.0):
    """A sine with a whole number of cycles over the loop, so it too is seamless."""
    t = np.arange(LENGTH) / LENGTH
    return np.sin(2 * np.pi * cycles * t + phase)


def reverb(dry, rng, seconds=3.2, decay=0.55, wet=0.38):
    """Circular convolution with a synthetic hall: decaying, darkening stereo noise."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    out = np.empty_like(dry)
    for ch in range(2):
        noise = rng.standard_normal(n)
        # Darken the tail: average over a window that widens with time.
        smooth = np.convolve(noise, np.ones(6) / 6.0, mode="same")
        ir = (noise * np.exp(-t / 0.25) + smooth * 1.6 * (1 - np.exp(-t / 0.25))) * np.exp(-t / decay)
        ir[: int(0.021 * RATE)] = 0.0  # pre-delay
        ir /= np.sqrt(np.sum(ir ** 2))
        padded = np.zeros(LENGTH)
        padded[:n] = ir
        out[:, ch] = np.fft.irfft(np.fft.rfft(dry[:, ch]) * np.fft.rfft(padded), n=LENGTH)
    return dry * (1 - wet) + out * wet * 1.8


def render(seed=2024):
    rng = np.random.default_rng(seed)
    pads, bells, leads, low, bubbles = Loop(), Loop(), Loop(), Loop(), Loop()

    for bar, chord in enumerate(CHORDS):
        start = bar * BAR - 0.8          # pads swell in just before the bar line
        for note in chord:
            pads.add_stereo(start, *pad_note(hz(note), BAR + 2.6, rng))

    for bar in range(BARS):
        root = ROOTS[bar]
        if bar >= 2:
            low.add(bar * BAR, bass(hz(root), BAR + 0.6))
        if bar in (5, 13):               # a passing note on beat 3 of the Em9 bars
            low.add(bar * BAR + 2.5, bass(hz(root + 7), 1.8), gain=0.6)

    for bar in range(BARS):
        tones = sorted(set(n + 24 for n in CHORDS[bar][1:]) | set(n + 12 for n in CHORDS[bar][2:]))
        steps = 8 if bar >= 4 else 4
        chance = 0.62 if bar >= 4 else 0.4
        for step in range(steps):
            if rng.uniform() > chance:
                continue
            position = step / steps * BAR + rng.uniform(-0.008, 0.008)
            note = tones[(step * 2 + bar) % len(tones)] if rng.uniform() < 0.7 else rng.choice(tones)
            velocity = rng.uniform(0.45, 0.9) * (1.0 if step % 2 == 0 else 0.75)
            bells.add(bar * BAR + position, bell(hz(note), 3.0, velocity), pan=rng.uniform(-0.6, 0.6))

    for bar, beat, length, note in MELODY:
        leads.add(bar * BAR + beat * BEAT, lead(hz(note), length * BEAT), pan=0.1)

    time = 0.7
    while time < BARS * BAR:
        for k in range(int(rng.integers(1, 4))):
            bubbles.add(time + k * rng.uniform(0.05, 0.12), bubble(rng), pan=rng.uniform(-0.9, 0.9),
                        gain=rng.uniform(0.4, 1.0))
        time += rng.uniform(1.5, 4.5)

    water = np.stack([periodic_noise(rng, 250, 2200), periodic_noise(rng, 250, 2200)], axis=1)
    water *= (0.6 + 0.4 * lfo(5, 0.3))[:, None]
    pad_swell = (0.85 + 0.15 * lfo(1, -math.pi / 2))[:, None]   # fuller in the middle

    mix = (0.050 * pads.data * pad_swell + 0.10 * bells.data + 0.11 * leads.data
           + 0.16 * low.data + 0.05 * bubbles.data + 0.012 * water)
    mix = reverb(mix, rng)
    mix = soften(mix, 6000.0)
    return mix / np.abs(mix).max() * 0.72


def soften(x, corner):
    """A zero-phase low-pass applied round the circle, taking the edge off the highs."""
    f = np.fft.rfftfreq(LENGTH, 1.0 / RATE)
    gain = 1.0 / np.sqrt(1.0 + (f / corner) ** 4)
    return np.fft.irfft(np.fft.rfft(x, axis=0) * gain[:, None], n=LENGTH, axis=0)


def write_wav(path, pcm):
    data = np.round(np.clip(pcm, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


# Audio the encoder sees on each side of the loop, taken from the other end of the
# circle: two MP3 frames' worth, enough for the transform's overlap and the encoder's
# look-ahead. The info frame then tells the decoder to skip it.
CONTEXT = 2 * 1152


def crc16(data):
    """CRC-16 (polynomial 0x8005, reflected, start 0) as the LAME info tag uses it."""
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def widen_gapless_trim(mp3, extra_delay, extra_padding):
    """Adds to the encoder delay and padding recorded in LAME's info frame, so that a
    gapless decoder also drops the context added around the loop; re-signs the tag."""
    data = bytearray(mp3)
    tag = data.find(b"LAME", 0, 4096)
    if tag < 0:
        raise RuntimeError("no LAME info tag in the encoded music")
    field = data[tag + 21:tag + 24]
    delay = (field[0] << 4) | (field[1] >> 4)
    padding = ((field[1] & 0x0F) << 8) | field[2]
    delay += extra_delay
    padding += extra_padding
    if delay > 0xFFF or padding > 0xFFF:
        raise RuntimeError("delay or padding does not fit the info tag")
    data[tag + 21:tag + 24] = bytes([delay >> 4, ((delay & 0x0F) << 4) | (padding >> 8), padding & 0xFF])
    # The tag's own CRC covers the frame's first 190 bytes, which end where the CRC begins.
    frame_start = 0
    if data[:3] == b"ID3":
        frame_start = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9])
    crc_at = tag + 34
    if crc_at - frame_start != 190:
        raise RuntimeError("unexpected info tag layout")
    crc = crc16(data[frame_start:crc_at])
    data[crc_at:crc_at + 2] = bytes([crc >> 8, crc & 0xFF])
    return bytes(data)


def make(out_path, keep_wav=None):
    pcm = render()
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    # The encoder works in overlapping blocks and would see silence before the first
    # sample and after the last, which leaves a small error at both ends: a tick where
    # the loop joins. Wrapping the loop in its own ends gives it the true neighbours.
    wrapped = np.concatenate([pcm[-CONTEXT:], pcm, pcm[:CONTEXT]])
    with tempfile.TemporaryDirectory() as tmp:
        wav = keep_wav or os.path.join(tmp, "loop.wav")
        write_wav(wav, wrapped)
        encoded = os.path.join(tmp, "loop.mp3")
        # CBR 128 kbit/s joint stereo; LAME's info frame records the encoder delay and
        # padding, which gapless decoders (libmpg123, used by SDL_mixer) cut away.
        subprocess.run(["lame", "--silent", "--noreplaygain", "-q", "2", "-b", "128", "-m", "j",
                        wav, encoded], check=True)
        with open(encoded, "rb") as f:
            mp3 = widen_gapless_trim(f.read(), CONTEXT, CONTEXT)
    with open(out_path, "wb") as f:
        f.write(mp3)
    return pcm
