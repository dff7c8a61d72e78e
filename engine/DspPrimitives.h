#pragma once

#include <algorithm>
#include <cmath>

#include "engine/FastMath.h"

// Small per-sample building blocks of the signal chain. Filter and envelope memories are double
// precision; audio samples stay single precision and are widened where they enter a filter.
// The operation order inside each formula is deliberate: the engine's output is compared bit
// for bit between hosts and builds, so reassociating an expression is a behaviour change.

namespace mv
{

constexpr double twoPi = 6.283185307179586;

struct OnePole
{
    double state = 0.0;
    double coefficient = 0.0;
};

/** Transposed direct form II section; the default is the identity. */
struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
};

struct FirstOrderAllpass
{
    double coefficient = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

//==============================================================================
/** Pole of a one-pole low-pass; callers limit the corner to the range they allow. */
inline double onePoleCoefficient (double frequency, double sampleRate)
{
    return std::exp (-twoPi * frequency / sampleRate);
}

/** Upper design limit shared by every filter: 0.45 times the sample rate. */
inline double limitToNyquistMargin (double frequency, double sampleRate)
{
    return std::min (frequency, 0.45 * sampleRate);
}

inline double processOnePole (OnePole& f, float x)
{
    f.state = f.state + (1.0 - f.coefficient) * ((double) x - f.state);
    return f.state;
}

inline double processBiquad (Biquad& f, float input)
{
    const auto x = (double) input;
    const auto y = f.b0 * x + f.z1;
    f.z1 = f.b1 * x - f.a1 * y + f.z2;
    f.z2 = f.b2 * x - f.a2 * y;
    return y;
}

inline double processAllpass (FirstOrderAllpass& f, float input)
{
    const auto x = (double) input;
    const auto y = f.coefficient * x + f.x1 - f.coefficient * f.y1;
    f.x1 = x;
    f.y1 = y;
    return y;
}

/** Attack or release coefficient of an envelope follower for a time in seconds. */
inline double envelopeCoefficient (double seconds, double sampleRate)
{
    return std::exp (-1.0 / (sampleRate * seconds));
}

/** Follows the magnitude of v; an input equal to the level counts as release. */
inline void followEnvelope (double& level, float v, double attack, double release)
{
    const auto u = (double) std::abs (v);
    const auto k = u > level ? attack : release;
    level = (1.0 - k) * u + k * level;
}

/** RBJ peaking equaliser; the caller limits f and passes A = 10^(gainDb/40). Memories untouched. */
inline void designPeakingSection (Biquad& s, double f, double fs, double q, double amplitude)
{
    const auto w = twoPi * f / fs;
    const auto alpha = std::sin (w) / (2.0 * q);
    const auto cosW = std::cos (w);
    const auto d = 1.0 + alpha / amplitude;
    s.b0 = (1.0 + alpha * amplitude) / d;
    s.b1 = -2.0 * cosW / d;
    s.b2 = (1.0 - alpha * amplitude) / d;
    s.a1 = -2.0 * cosW / d;
    s.a2 = (1.0 - alpha / amplitude) / d;
}

/** RBJ low-pass section with its corner kept within 10 Hz .. 0.45 fs. Memories untouched. */
inline void designButterworthLowPassSection (Biquad& s, double f, double fs, double q)
{
    f = f < 10.0 ? 10.0 : limitToNyquistMargin (f, fs);
    const auto w = twoPi * f / fs;
    const auto alpha = std::sin (w) / (2.0 * q);
    const auto cosW = std::cos (w);
    const auto d = 1.0 + alpha;
    s.b0 = (1.0 - cosW) * 0.5 / d;
    s.b1 = (1.0 - cosW) / d;
    s.b2 = s.b0;
    s.a1 = -2.0 * cosW / d;
    s.a2 = (1.0 - alpha) / d;
}

/** The two sections of a fourth-order Butterworth low-pass. */
constexpr double butterworthQ1 = 0.541196100146197;
constexpr double butterworthQ2 = 1.306562964876377;

//==============================================================================
/** Decibels to linear gain with a floor at -100 dB (silence below it). */
inline float decibelsToGain (float dB)
{
    return dB > -100.0f ? fastmath::pow10 (dB * 0.05f) : 0.0f;
}

/** Linear gain to decibels, never below the floor (also for zero or negative gains). */
inline float gainToDecibels (float gain, float floorDb)
{
    return gain > 0.0f ? std::max (floorDb, fastmath::log10 (gain) * 20.0f) : floorDb;
}

/** Static curve of the bass compressor with a 6 dB soft knee; returns a linear gain in 0..1. */
inline float compressorGain (float env, float thresholdDb, float ratio, float amount)
{
    if (amount <= 0.0001f || env <= 1e-9f)
        return 1.0f;

    const auto over = gainToDecibels (env, -120.0f) - thresholdDb;
    const auto slope = 1.0f - 1.0f / std::max (ratio, 1.0f);

    float gr = 0.0f;
    if (over > -3.0f && over < 3.0f)
        gr = -slope * (over + 3.0f) * (over + 3.0f) / 12.0f;
    else if (over >= 3.0f)
        gr = -slope * over;

    const auto g = gr * amount;
    return g > -100.0f ? fastmath::pow10 (g * 0.05f) : 0.0f;
}

/** Soft clipper: unchanged up to 0.98 c, then an exponential approach towards c. */
inline float softCeiling (float x, float c)
{
    const auto k = 0.98f * c;
    const auto magnitude = std::abs (x);
    if (magnitude <= k)
        return x;

    const auto r = c - k;
    const auto limited = k + r * (1.0f - fastmath::exp (-(magnitude - k) / r));
    return x < 0.0f ? -limited : limited;
}

/** A harmonicShaper curve for one drive, with the tanh terms that do not depend on the sample
    worked out once. apply() gives exactly harmonicShaper (x, drive, even). */
struct ShaperCurve
{
    bool active = false;
    bool even = false;
    float scaledDrive = 1.0f; // D
    float bias = 0.0f;        // b
    float offset = 0.0f;      // t0 (even) or 0
    float divisor = 1.0f;     // tanh (D) (odd) or the larger excursion (even)

    static ShaperCurve make (float drive, bool evenHarmonics)
    {
        ShaperCurve curve;
        curve.active = drive > 0.0001f;
        curve.even = evenHarmonics;
        curve.scaledDrive = drive * 5.0f + 1.0f;

        if (evenHarmonics)
        {
            curve.bias = drive * 0.18f;
            curve.offset = fastmath::tanh (curve.bias);
            curve.divisor = std::max (curve.offset - fastmath::tanh (curve.bias - curve.scaledDrive),
                                      fastmath::tanh (curve.bias + curve.scaledDrive) - curve.offset);
        }
        else
        {
            curve.divisor = fastmath::tanh (curve.scaledDrive);
        }
        return curve;
    }

    float apply (float x) const
    {
        if (! active)
            return x;
        if (even)
            return (fastmath::tanh (bias + scaledDrive * x) - offset) / divisor;
        return fastmath::tanh (scaledDrive * x) / divisor;
    }
};

/** Normalised tanh shaper: odd harmonics, or even ones through a small bias. */
inline float harmonicShaper (float x, float drive, bool even)
{
    return ShaperCurve::make (drive, even).apply (x);
}

} // namespace mv
