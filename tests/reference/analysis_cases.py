#!/usr/bin/env python3
"""Independent derivation of the live-input analysis results for the generated signals used in
tests/unit/InputAnalysisTest.cpp. Written from the description of the analysis, not from the C++ code:
run it to see the intermediate figures and the 13 expected results of each case."""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def analyse(fs, frames, signal):
    coeffs = [math.exp(-2 * math.pi * min(f, 0.45 * fs) / fs) for f in (150, 600, 3500, 10000)]
    state = [[0.0, 0.0] for _ in range(4)]
    energy = [0.0] * 5
    sll = srr = slr = sss = sls = peak = 0.0
    clipped = 0
    for n in range(frames):
        left, right = (f32(v) for v in signal(n))
        bands, lowest = [], []
        for ch, x in enumerate((left, right)):
            lp = []
            for f in range(4):
                state[f][ch] = (1 - coeffs[f]) * x + coeffs[f] * state[f][ch]
                lp.append(state[f][ch])
            bands.append([lp[0], lp[1] - lp[0], lp[2] - lp[1], lp[3] - lp[2], x - lp[3]])
            lowest.append(lp[0])
        for k in range(5):
            energy[k] += 0.5 * (bands[0][k] ** 2 + bands[1][k] ** 2)
        sll += left * left
        srr += right * right
        slr += left * right
        sss += ((left - right) * 0.5) ** 2
        sls += ((lowest[0] - lowest[1]) * 0.5) ** 2
        peak = max(peak, abs(left), abs(right))
        clipped += abs(left) >= 0.999 or abs(right) >= 0.999

    level = math.sqrt((sll + srr) / (2 * frames))
    total = sum(energy)
    e = [x / total for x in energy]
    crest = 20 * math.log10(peak / (level + 1e-12))
    corr = max(-1.0, min(1.0, slr / math.sqrt(sll * srr)))
    side = sss / ((sll + srr) * 0.5 + 1e-12)
    low_side = sls / (sss + 1e-12)
    clipping = clipped / frames > 0.002
    ok = 0 if clipping else 1
    print(f"  level {level:.6f}  shares {[round(x, 6) for x in e]}")
    print(f"  crest {crest:.4f} dB  correlation {corr:.6f}  side {side:.6f}  low side {low_side:.6f}  clipped {clipped}")

    results = [
        ok * (-14 if e[0] < 0.16 else 14 if e[0] > 0.38 else 0),
        0 if clipping or crest <= 8.5 else min(12, 1.5 * (crest - 8.5)),
        0.72 if e[4] > 0.24 else 0.52,
        ok * max(0, min(12, 18 * (0.2 - e[3]) + 45 * (0.27 - e[2]))),
        10500 if e[4] < 0.08 else 8000,
        ok * max(0, min(7, 45 * (0.18 - e[4]))),
        0 if side < 0.005 or corr < -0.15 else 12 if corr > 0.8 and side < 0.15 else 5,
        100,
        1 if low_side > 0.04 else 0,
        0, 0, 0, 0,
    ]
    print("  results", ", ".join(f"{float(r):.6f}" for r in results))


def bass_and_clicks(n, fs=48000.0):
    tone = math.sin(2.0 * math.pi * 3000.0 * n / fs)
    click = 0.4 if n % 20 == 0 else 0.0
    bass = math.sin(2.0 * math.pi * 100.0 * n / fs)
    return 0.35 * bass + 0.15 * tone + click, 0.2 * bass + 0.15 * tone + click


def bright_quadrature(n, fs=44100.0):
    t = n / fs
    high = 2.0 * math.pi * 15000.0 * t
    mid = 0.1 * math.sin(2.0 * math.pi * 1000.0 * t)
    return 0.5 * math.sin(high) + mid, 0.5 * math.sin(high + math.pi / 2.0) + mid


print("bass and clicks, 48 kHz, 1 s")
analyse(48000.0, 48000, bass_and_clicks)
print("bright quadrature, 44.1 kHz, 1 s")
analyse(44100.0, 44100, bright_quadrature)
