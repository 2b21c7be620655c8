#!/usr/bin/python3
"""Synthesise Tovimar's 23 sound cues.

Writes 16-bit PCM mono WAV files at 44100 Hz into the repository's `sounds`
folder (or into the folder given as the only argument).  Everything is
computed from fixed parameters and fixed-seed noise, so rerunning the script
reproduces the files byte for byte.

Three families, one per theme:
  lcars-*  soft electronic chirps: sines with a touch of overtone, gentle glides
  tos-*    mechanical keys, toggles and relays: filtered noise transients
           exciting damped resonances, most keys with a small electronic tail
  ent-*    crisp digital tones: clean square-ish tones with fast, precise edges
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
# Every cue is brought to the same loudness, so turning from one look to another never
# jumps in volume: -20 dB over the whole cue, its peaks held below -1 dBFS. The level is
# the mean of the plain RMS level and the K-weighted one (the ear's weighting in EBU
# R128), so the cues agree by either measure: the clicks' low thuds and the pips' highs
# weigh differently in each.
TARGET_LEVEL = -20.0
CEILING = 10.0 ** (-1.5 / 20.0)  # a little under -1 dBFS, so rounding cannot cross it
TWO_PI = 2.0 * math.pi

# Partial sets: (harmonic number, relative amplitude).
SINE = ((1, 1.0),)
SOFT = ((1, 1.0), (2, 0.12), (3, 0.04))             # warm sine, LCARS
BRIGHT = ((1, 1.0), (2, 0.22), (3, 0.10))           # a little more edge
BUZZ = ((1, 1.0), (2, 0.30), (3, 0.38), (4, 0.10), (5, 0.16))
SQUAREISH = ((1, 1.0), (3, 0.24), (5, 0.08), (7, 0.03))  # ENT and TOS tails


def samples(seconds):
    return int(round(seconds * RATE))


# ---------------------------------------------------------------- building blocks

def envelope(n, attack, release, decay=None, hold=0.0):
    """Raised-cosine attack and release; optional exponential decay after hold."""
    na = max(1, samples(attack))
    nr = max(1, samples(release))
    nh = samples(hold)
    out = [0.0] * n
    for i in range(n):
        g = 1.0
        if i < na:
            g = 0.5 - 0.5 * math.cos(math.pi * i / na)
        if decay is not None and i > na + nh:
            g *= math.exp(-(i - na - nh) / (decay * RATE))
        tail = n - 1 - i
        if tail < nr:
            g *= 0.5 - 0.5 * math.cos(math.pi * tail / nr)
        out[i] = g
    return out


def tone(dur, f0, f1=None, glide=None, partials=SINE, attack=0.004,
         release=0.02, decay=None, hold=0.0, tremolo=None):
    """Additive oscillator with an exponential pitch glide from f0 to f1.

    The glide lasts `glide` seconds (the whole tone if None) and then holds.
    Partials above 12 kHz are left out: no aliasing and no piercing top end.
    """
    n = samples(dur)
    f1 = f0 if f1 is None else f1
    ng = samples(dur if glide is None else glide)
    env = envelope(n, attack, release, decay, hold)
    norm = sum(abs(a) for _, a in partials)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        x = min(1.0, i / ng) if ng > 0 else 1.0
        f = f0 * (f1 / f0) ** x
        v = 0.0
        for h, a in partials:
            if h * f < 12000.0:
                v += a * math.sin(h * phase)
        g = env[i]
        if tremolo is not None:
            rate, depth = tremolo
            g *= 1.0 - depth * (0.5 - 0.5 * math.cos(TWO_PI * rate * i / RATE))
        out[i] = g * v / norm
        phase += TWO_PI * f / RATE
        if phase > TWO_PI * 64:
            phase -= TWO_PI * 64
    return out


def noise(dur, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(dur))]


def bandpass(x, fc, q):
    """RBJ band-pass biquad (0 dB peak gain)."""
    w0 = TWO_PI * fc / RATE
    alpha = math.sin(w0) / (2.0 * q)
    a0 = 1.0 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2.0 * math.cos(w0) / a0, (1.0 - alpha) / a0
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def lowpass(x, fc):
    """One-pole low-pass."""
    a = 1.0 - math.exp(-TWO_PI * fc / RATE)
    y = [0.0] * len(x)
    s = 0.0
    for i, v in enumerate(x):
        s += a * (v - s)
        y[i] = s
    return y


def scale(x, gain):
    return [v * gain for v in x]


def peak_of(x):
    return max(abs(v) for v in x) if x else 0.0


def rms_of(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def biquad(x, b, a):
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b[0] * v + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def k_weighted(x):
    """ITU-R BS.1770's K filter: a +4 dB high shelf, then a 38 Hz high-pass."""
    gain, q, fc = 3.99984385397, 0.7071752369554193, 1681.9744509555319
    big_a = 10.0 ** (gain / 40.0)
    w0 = TWO_PI * fc / RATE
    alpha = math.sin(w0) / (2.0 * q)
    c, root = math.cos(w0), 2.0 * math.sqrt(big_a) * alpha
    a0 = (big_a + 1) - (big_a - 1) * c + root
    shelf_b = (big_a * ((big_a + 1) + (big_a - 1) * c + root) / a0,
               -2.0 * big_a * ((big_a - 1) + (big_a + 1) * c) / a0,
               big_a * ((big_a + 1) + (big_a - 1) * c - root) / a0)
    shelf_a = (1.0, 2.0 * ((big_a - 1) - (big_a + 1) * c) / a0,
               ((big_a + 1) - (big_a - 1) * c - root) / a0)
    q, fc = 0.5003270373253953, 38.13547087613982
    w0 = TWO_PI * fc / RATE
    alpha, c = math.sin(w0) / (2.0 * q), math.cos(w0)
    a0 = 1.0 + alpha
    pass_b = ((1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0)
    pass_a = (1.0, -2.0 * c / a0, (1.0 - alpha) / a0)
    return biquad(biquad(x, shelf_b, shelf_a), pass_b, pass_a)


def level_of(x):
    """Loudness in dB: the mean of the RMS level and the K-weighted RMS level."""
    return 10.0 * math.log10(rms_of(x) * rms_of(k_weighted(x)))


def sliding_min(x, radius):
    """The least value within `radius` samples either side of each sample."""
    from collections import deque
    out = [0.0] * len(x)
    window = deque()  # indices whose values increase from front to back
    ahead = 0
    for i in range(len(x)):
        while ahead < len(x) and ahead <= i + radius:
            while window and x[window[-1]] >= x[ahead]:
                window.pop()
            window.append(ahead)
            ahead += 1
        while window[0] < i - radius:
            window.popleft()
        out[i] = x[window[0]]
    return out


def limit(x, ceiling, lookahead=0.0015, release=0.025):
    """A look-ahead peak limiter: the gain falls smoothly before a peak above the
    ceiling and recovers over `release` seconds, so a key's click keeps its shape and
    only its first few milliseconds are turned down."""
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in x]
    radius = samples(lookahead)
    floor = sliding_min(need, radius)
    # Each average below takes only values whose window covered this sample, so the
    # smoothed gain never exceeds what the sample needs.
    half = radius // 2
    acc = [0.0]
    for v in floor:
        acc.append(acc[-1] + v)
    smooth = []
    for i in range(len(x)):
        lo, hi = max(0, i - half), min(len(x), i + half + 1)
        smooth.append((acc[hi] - acc[lo]) / (hi - lo))
    recover = 1.0 - math.exp(-1.0 / (release * RATE))
    out = [0.0] * len(x)
    g = 1.0
    for i, v in enumerate(x):
        g = min(smooth[i], g + (1.0 - g) * recover)
        out[i] = v * g
    return out


def burst(dur, fc, q, decay, rng, attack=0.0003):
    """A filtered noise transient: the contact noise of a key or a lever."""
    raw = noise(dur, rng)
    env = envelope(len(raw), attack, 0.002, decay)
    shaped = bandpass([r * e for r, e in zip(raw, env)], fc, q)
    p = peak_of(shaped)
    return scale(shaped, 1.0 / p) if p > 0 else shaped


def modes(dur, table):
    """Damped resonances (frequency, decay time, amplitude): the body of a part."""
    n = samples(dur)
    out = [0.0] * n
    for f, d, a in table:
        k = TWO_PI * f / RATE
        for i in range(n):
            out[i] += a * math.exp(-i / (d * RATE)) * math.sin(k * i)
    return out


class Cue:
    """A mono mix bus of fixed length."""

    def __init__(self, seconds):
        self.data = [0.0] * samples(seconds)

    def add(self, at, x, gain=1.0):
        i0 = samples(at)
        n = min(len(x), len(self.data) - i0)
        for k in range(n):
            self.data[i0 + k] += gain * x[k]
        return self

    def finish(self):
        """Edge fades, the common loudness under the peak ceiling, 16-bit samples."""
        d = self.data
        nin, nout = samples(0.0005), samples(0.008)
        for i in range(min(nin, len(d))):
            d[i] *= i / nin
        for i in range(min(nout, len(d))):
            d[len(d) - 1 - i] *= i / nout
        # Limiting lowers the level a little, so level and limit are repeated until the
        # level settles on the target.
        gain = 10.0 ** ((TARGET_LEVEL - level_of(d)) / 20.0)
        for _ in range(40):
            out = limit(scale(d, gain), CEILING)
            miss = TARGET_LEVEL - level_of(out)
            if abs(miss) < 0.05:
                break
            gain *= 10.0 ** (miss / 20.0)
        return [max(-32767, min(32767, int(round(v * 32767.0)))) for v in out]


def write_wav(path, pcm):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


# ---------------------------------------------------------------- LCARS

def lcars_open():
    # Rising five-note chirp; each note slides up a little and rings into the next.
    c = Cue(0.88)
    notes = (784.0, 988.0, 1175.0, 1568.0, 1976.0)
    for k, f in enumerate(notes):
        last = k == len(notes) - 1
        c.add(0.07 * k, tone(0.60 if last else 0.24, f * 0.96, f, glide=0.035,
                             partials=SOFT, attack=0.006, release=0.06,
                             decay=0.20 if last else 0.07), 0.8 if not last else 1.0)
    return c


def lcars_close():
    # The opening chirp turned over: four notes falling, each sliding down.
    c = Cue(0.56)
    notes = (1568.0, 1175.0, 988.0, 784.0)
    for k, f in enumerate(notes):
        last = k == len(notes) - 1
        c.add(0.07 * k, tone(0.35 if last else 0.22, f * 1.04, f, glide=0.035,
                             partials=SOFT, attack=0.006, release=0.05,
                             decay=0.12 if last else 0.06))
    return c


def lcars_click_accept():
    # Bright two-tone blip, low then high.
    c = Cue(0.14)
    c.add(0.0, tone(0.055, 1319.0, 1397.0, partials=BRIGHT, attack=0.003,
                    release=0.012, decay=0.05), 0.8)
    c.add(0.045, tone(0.09, 1976.0, 2093.0, glide=0.02, partials=BRIGHT,
                      attack=0.003, release=0.03, decay=0.04))
    return c


def lcars_click_deny():
    # Low double beep with a slow beat between two detuned voices: a soft buzz.
    c = Cue(0.23)
    for at in (0.0, 0.12):
        for f, g in ((330.0, 1.0), (337.0, 0.7)):
            c.add(at, lowpass(tone(0.09, f, f * 0.93, partials=BUZZ, attack=0.005,
                                   release=0.025, decay=0.12), 2500.0), g)
    return c


def lcars_switch():
    # Quick upward sweep that settles on its top note.
    c = Cue(0.19)
    c.add(0.0, tone(0.19, 520.0, 1900.0, glide=0.11, partials=SOFT,
                    attack=0.008, release=0.05, decay=0.09, hold=0.09))
    return c


def lcars_process():
    # Burbling run of short soft tones drawn from a pentatonic set.
    rng = random.Random(0x1C4)
    c = Cue(0.40)
    scale_hz = (698.0, 784.0, 932.0, 1047.0, 1175.0, 1397.0, 1568.0, 1865.0)
    step = 0.031
    prev = -1
    for k in range(11):
        idx = rng.randrange(len(scale_hz))
        while idx == prev:
            idx = rng.randrange(len(scale_hz))
        prev = idx
        f = scale_hz[idx]
        bend = rng.choice((0.93, 1.07))
        last = k == 10
        c.add(step * k, tone(0.085 if last else 0.05, f, f * bend,
                             partials=SOFT, attack=0.004, release=0.02,
                             decay=0.04 if last else 0.025),
              0.75 + 0.25 * rng.random())
    return c


def lcars_save():
    # Confirming major triad, arpeggiated quickly and left to ring together.
    c = Cue(0.52)
    for k, f in enumerate((1047.0, 1319.0, 1568.0)):
        at = 0.06 * k
        c.add(at, tone(0.52 - at, f, partials=SOFT, attack=0.006,
                       release=0.08, decay=0.22, hold=0.03), 0.7)
    return c


def lcars_mark():
    # Single soft tick-beep.
    rng = random.Random(0x1C8)
    c = Cue(0.09)
    c.add(0.0, burst(0.006, 5200.0, 2.0, 0.0012, rng), 0.18)
    c.add(0.001, tone(0.085, 1760.0, partials=SOFT, attack=0.003,
                      release=0.02, decay=0.03))
    return c


# ---------------------------------------------------------------- TOS

def key_press(c, at, rng, fc, q, decay, body, level=1.0, body_len=0.06):
    """Contact noise plus the ringing of the key's body."""
    c.add(at, burst(max(0.02, decay * 6.0), fc, q, decay, rng), level)
    c.add(at, modes(body_len, body), level * 0.6)


def tos_button_1():
    rng = random.Random(0x701)
    c = Cue(0.22)
    key_press(c, 0.0, rng, 2800.0, 3.0, 0.004, ((520.0, 0.015, 1.0), (1370.0, 0.010, 0.6)))
    c.add(0.02, lowpass(tone(0.20, 1250.0, partials=SQUAREISH, attack=0.004,
                             release=0.04, decay=0.07), 4000.0), 0.45)
    return c


def tos_button_3():
    rng = random.Random(0x703)
    c = Cue(0.21)
    key_press(c, 0.0, rng, 2000.0, 2.5, 0.005, ((380.0, 0.020, 1.0), (960.0, 0.012, 0.5)))
    # warbling two-tone tail
    for k in range(5):
        f = 880.0 if k % 2 == 0 else 1320.0
        c.add(0.025 + 0.03 * k, lowpass(tone(0.032, f, partials=SQUAREISH,
                                             attack=0.003, release=0.006), 4000.0),
              0.42 * (1.0 - 0.15 * k))
    return c


def tos_button_4():
    rng = random.Random(0x704)
    c = Cue(0.22)
    key_press(c, 0.0, rng, 3600.0, 4.0, 0.003, ((700.0, 0.012, 1.0), (2100.0, 0.008, 0.5)))
    c.add(0.02, lowpass(tone(0.20, 1700.0, 1100.0, glide=0.15, partials=SQUAREISH,
                             attack=0.004, release=0.04, decay=0.08), 4500.0), 0.42)
    return c


def tos_button_5():
    rng = random.Random(0x705)
    c = Cue(0.34)
    key_press(c, 0.0, rng, 1500.0, 2.0, 0.006,
              ((240.0, 0.030, 1.0), (610.0, 0.020, 0.6), (1500.0, 0.010, 0.35)),
              body_len=0.1)
    # three falling beeps: the machine working
    for k, f in enumerate((1400.0, 1180.0, 990.0)):
        c.add(0.045 + 0.085 * k, lowpass(tone(0.065, f, partials=SQUAREISH,
                                              attack=0.003, release=0.012), 4000.0), 0.4)
    return c


def tos_button_6():
    rng = random.Random(0x706)
    c = Cue(0.30)
    key_press(c, 0.0, rng, 2500.0, 3.0, 0.004, ((460.0, 0.018, 1.0), (1210.0, 0.010, 0.5)))
    c.add(0.02, lowpass(tone(0.28, 1050.0, partials=SQUAREISH, attack=0.006,
                             release=0.06, decay=0.12, tremolo=(28.0, 0.7)), 3800.0), 0.48)
    return c


def tos_button_8():
    # Closing clunk: a heavy low thump, a relay rattle and a sinking hum.
    rng = random.Random(0x708)
    c = Cue(0.30)
    c.add(0.0, modes(0.30, ((85.0, 0.060, 1.0), (170.0, 0.040, 0.5), (430.0, 0.020, 0.3))))
    c.add(0.0, lowpass(burst(0.06, 700.0, 0.9, 0.012, rng), 1200.0), 0.6)
    c.add(0.045, burst(0.03, 2200.0, 3.0, 0.003, rng), 0.3)
    c.add(0.058, burst(0.03, 2600.0, 3.0, 0.002, rng), 0.18)
    c.add(0.03, lowpass(tone(0.26, 400.0, 220.0, glide=0.18, partials=SQUAREISH,
                             attack=0.01, release=0.06, decay=0.09), 1800.0), 0.25)
    return c


def tos_rocket_switch():
    # Heavy toggle: the lever lets go, then the clack of the contact block, then a bounce.
    rng = random.Random(0x70A)
    c = Cue(0.20)
    c.add(0.0, burst(0.02, 3000.0, 3.0, 0.002, rng), 0.25)
    c.add(0.028, burst(0.06, 1200.0, 1.5, 0.008, rng), 1.0)
    c.add(0.028, modes(0.17, ((210.0, 0.035, 0.8), (640.0, 0.020, 0.5),
                              (1450.0, 0.012, 0.4), (3300.0, 0.006, 0.2))), 0.9)
    c.add(0.052, burst(0.03, 1800.0, 2.5, 0.003, rng), 0.3)
    return c


def tos_white_button():
    # Plastic key: sharp click on the way down, a lighter one on the way back up.
    rng = random.Random(0x70B)
    c = Cue(0.12)
    c.add(0.0, burst(0.02, 4500.0, 2.5, 0.0025, rng))
    c.add(0.0, modes(0.04, ((1850.0, 0.006, 0.6), (3150.0, 0.004, 0.4))), 0.6)
    c.add(0.075, burst(0.02, 5200.0, 2.5, 0.002, rng), 0.45)
    c.add(0.075, modes(0.03, ((2050.0, 0.005, 0.5), (3400.0, 0.003, 0.3))), 0.3)
    return c


# ---------------------------------------------------------------- ENT

def pip(dur, f, decay=0.5):
    return tone(dur, f, partials=SQUAREISH, attack=0.0015, release=0.006, decay=decay)


def ent_open():
    c = Cue(0.38)
    c.add(0.00, pip(0.08, 1047.0))
    c.add(0.10, pip(0.08, 1568.0))
    c.add(0.20, pip(0.18, 2093.0, decay=0.12))
    return c


def ent_close():
    c = Cue(0.38)
    c.add(0.00, pip(0.08, 2093.0))
    c.add(0.10, pip(0.08, 1568.0))
    c.add(0.20, pip(0.18, 1047.0, decay=0.12))
    return c


def ent_click_accept():
    rng = random.Random(0xE03)
    c = Cue(0.06)
    c.add(0.0, burst(0.004, 6500.0, 2.0, 0.0008, rng), 0.25)
    c.add(0.001, pip(0.04, 2349.0, decay=0.05))
    return c


def ent_switch():
    c = Cue(0.12)
    c.add(0.0, pip(0.042, 1760.0))
    c.add(0.058, pip(0.048, 2349.0))
    return c


def ent_process():
    # Rapid run of short tones, like data being read out.
    rng = random.Random(0xE05)
    c = Cue(0.33)
    set_hz = (1397.0, 1568.0, 1760.0, 2093.0, 2349.0)
    for k in range(14):
        c.add(0.022 * k, pip(0.017, rng.choice(set_hz), decay=0.1),
              0.7 + 0.3 * rng.random())
    return c


def ent_save():
    c = Cue(0.29)
    c.add(0.0, pip(0.09, 1397.0))
    c.add(0.11, pip(0.17, 2093.0, decay=0.2))
    return c


def ent_mark():
    c = Cue(0.06)
    c.add(0.0, pip(0.045, 1976.0, decay=0.06))
    return c


CUES = (
    ("lcars-open.wav", lcars_open),
    ("lcars-close.wav", lcars_close),
    ("lcars-click-accept.wav", lcars_click_accept),
    ("lcars-click-deny.wav", lcars_click_deny),
    ("lcars-switch.wav", lcars_switch),
    ("lcars-process.wav", lcars_process),
    ("lcars-save.wav", lcars_save),
    ("lcars-mark.wav", lcars_mark),
    ("tos-button-1.wav", tos_button_1),
    ("tos-button-3.wav", tos_button_3),
    ("tos-button-4.wav", tos_button_4),
    ("tos-button-5.wav", tos_button_5),
    ("tos-button-6.wav", tos_button_6),
    ("tos-button-8.wav", tos_button_8),
    ("tos-rocket-switch.wav", tos_rocket_switch),
    ("tos-white-button.wav", tos_white_button),
    ("ent-open.wav", ent_open),
    ("ent-close.wav", ent_close),
    ("ent-click-accept.wav", ent_click_accept),
    ("ent-switch.wav", ent_switch),
    ("ent-process.wav", ent_process),
    ("ent-save.wav", ent_save),
    ("ent-mark.wav", ent_mark),
)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in CUES:
        pcm = make().finish()
        write_wav(os.path.join(out_dir, name), pcm)
        print("%-24s %6.3f s" % (name, len(pcm) / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
