"""Small synthesised instruments. Each turns (frequency, seconds held, velocity) into samples.

Every note starts with a short ramp and ends at exactly zero, so nothing clicks; the
samples run past the held time by the instrument's release.
"""

import math
from array import array

# Synthesis runs at half the pack rate (soft music needs no more); sox resamples to 48 kHz.
RATE = 24000
TWO_PI = 2.0 * math.pi


def _edges(samples, attack_s, end_s=0.02):
    """Ramp the first attack_s seconds up and the last end_s seconds down to zero, in place."""
    n = len(samples)
    a = min(n // 2, max(1, int(attack_s * RATE)))
    e = min(n // 2, max(1, int(end_s * RATE)))
    for i in range(a):
        samples[i] *= i / a
    for i in range(e):
        samples[n - 1 - i] *= i / e
    return samples


def _partials(freq, seconds, parts, attack_s):
    """Sum of decaying sine partials: parts is [(ratio, amplitude, decay time constant)]."""
    n = int(seconds * RATE)
    out = array("d", bytes(8 * n))
    for ratio, amp, tau in parts:
        f = freq * ratio
        if f >= RATE / 2.2:
            continue
        w = TWO_PI * f / RATE
        k = -1.0 / (tau * RATE)
        out = array("d", (o + amp * math.exp(k * i) * math.sin(w * i) for i, o in enumerate(out)))
    return _edges(out, attack_s)


def music_box(freq, held, vel):
    parts = [(1.0, 1.0, 0.9), (2.0, 0.35, 0.45), (3.0, 0.12, 0.25), (4.16, 0.05, 0.15)]
    return _scaled(_partials(freq, held + 1.4, parts, 0.004), vel)


def bell(freq, held, vel):
    parts = [(1.0, 1.0, 1.6), (2.0, 0.4, 1.0), (2.76, 0.25, 0.7), (5.4, 0.08, 0.35)]
    return _scaled(_partials(freq, held + 2.2, parts, 0.006), vel)


def celesta(freq, held, vel):
    parts = [(1.0, 1.0, 0.6), (4.0, 0.18, 0.12), (2.0, 0.2, 0.3)]
    return _scaled(_partials(freq, held + 0.9, parts, 0.003), vel)


def _sustained(freq, held, vel, parts, attack_s, release_s, vibrato=0.0):
    """A held tone: partials [(ratio, amp)], slow attack, flat sustain, release."""
    n = int((held + release_s) * RATE)
    a = max(1, int(attack_s * RATE))
    h = max(a, int(held * RATE))
    r = max(1, n - h)

    def env(i):
        if i < a:
            return 0.5 - 0.5 * math.cos(math.pi * i / a)
        if i < h:
            return 1.0
        return 0.5 + 0.5 * math.cos(math.pi * (i - h) / r)

    envelope = [env(i) for i in range(n)]
    out = array("d", bytes(8 * n))
    for ratio, amp in parts:
        w = TWO_PI * freq * ratio / RATE
        if vibrato:
            vw = TWO_PI * 4.8 / RATE
            depth = vibrato * ratio * freq / RATE * TWO_PI / vw
            wave = (math.sin(w * i + depth * math.sin(vw * i)) for i in range(n))
        else:
            wave = (math.sin(w * i) for i in range(n))
        out = array("d", (o + amp * e * s for o, e, s in zip(out, envelope, wave)))
    return _scaled(_edges(out, 0.001), vel)


def pad(freq, held, vel):
    parts = [(1.0, 0.6), (1.003, 0.4), (2.0, 0.15), (0.5, 0.2)]
    return _sustained(freq, held, vel, parts, min(0.5, held / 2), 1.0)


def flute(freq, held, vel):
    parts = [(1.0, 1.0), (2.0, 0.12), (3.0, 0.04)]
    return _sustained(freq, held, vel, parts, 0.06, 0.25, vibrato=0.004)


def bass(freq, held, vel):
    parts = [(1.0, 1.0, 1.2), (2.0, 0.25, 0.5)]
    return _scaled(_partials(freq, held + 0.6, parts, 0.02), vel)


def pluck(freq, held, vel):
    """Plucked string (Karplus-Strong) with a soft, warm decay."""
    n = int((held + 1.8) * RATE)
    period = max(2, int(round(RATE / freq)))
    state = 12345
    line = []
    for _ in range(period):  # a fixed-seed noise burst, the same every build
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        line.append(state / 0x3FFFFFFF - 1.0)
    # Smooth the burst so the attack is a pluck, not a scratch.
    line = [(line[i - 1] + 2 * line[i] + line[(i + 1) % period]) / 4 for i in range(period)]
    out = array("d", bytes(8 * n))
    damping = 0.4985
    prev = 0.0
    for i in range(n):
        j = i % period
        cur = line[j]
        out[i] = cur
        line[j] = damping * (cur + prev)
        prev = cur
    return _scaled(_edges(out, 0.002, 0.05), vel * 1.6)


def droplet(freq, held, vel):
    """A water drop: a sine that glides up quickly and fades."""
    n = int((held + 0.15) * RATE)
    out = array("d", bytes(8 * n))
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + 1.6 * (1.0 - math.exp(-t * 28.0)))
        phase += TWO_PI * f / RATE
        out[i] = math.exp(-t * 11.0) * math.sin(phase)
    return _scaled(_edges(out, 0.003, 0.03), vel)


def _scaled(samples, vel):
    if vel == 1.0:
        return samples
    return array("d", (s * vel for s in samples))


INSTRUMENTS = {
    "music_box": music_box, "bell": bell, "celesta": celesta, "pad": pad, "flute": flute,
    "bass": bass, "pluck": pluck, "droplet": droplet,
}
