/*
 * Checks the engine's DSP building blocks against independent references. The soft ceiling and
 * harmonic shaper are held to bit-exact identity and to the shaper's formula written out in full.
 * The compressor gain curve is held to hand-worked decibel cases, and the biquad, allpass,
 * one-pole and envelope records to their transfer functions and update equations. The helpers in
 * the anonymous namespace supply those references, and no test depends on another.
 */
#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <limits>

#include "engine/DspPrimitives.h"

using namespace mv;

namespace
{
// memcmp compares representations, so 0.0f and -0.0f count as different here, whereas EXPECT_EQ
// would treat them as equal.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

/** Hides a constant from the optimiser: folded at compile time, tanh is rounded differently
    from the run-time library, and the engine only ever sees run-time values. */
float opaque (float v)
{
    volatile float hidden = v;
    return hidden;
}

/** Magnitude response of a biquad at frequency f. */
double magnitudeAt (const Biquad& s, double f, double fs)
{
    // z is e^{-jωT}, the unit-circle value of z^-1, so num and den are the section's polynomials
    // in z^-1 with a0 normalised to 1; at f = 0, z is 1 and the result is |b0+b1+b2| / |1+a1+a2|.
    const auto z = std::polar (1.0, -twoPi * f / fs); // z^-1
    const auto num = s.b0 + s.b1 * z + s.b2 * z * z;
    const auto den = 1.0 + s.a1 * z + s.a2 * z * z;
    return std::abs (num / den);
}

/** The shaper exactly as its formula reads, every tanh evaluated in place. */
float literalShaper (float x, float drive, bool even)
{
    using fastmath::tanh;
    // Any drive at or below 0.0001, negatives included, bypasses the curve and returns x
    // untouched.
    if (drive <= 0.0001f)
        return x;
    // D runs from 1 at zero drive to 6 at drive 1; dividing by tanh (D) maps x = ±1 to exactly ±1.
    const auto D = drive * 5.0f + 1.0f;
    if (! even)
        return tanh (D * x) / tanh (D);
    // The bias b moves the tanh operating point to make the curve asymmetric, subtracting t0 keeps
    // 0 at 0, and dividing by the larger half-swing brings the larger of |f(1)| and |f(-1)| to 1;
    // at drive 1, b is 0.18 and D is 6.
    const auto b = drive * 0.18f;
    const auto t0 = tanh (b);
    return (tanh (b + D * x) - t0) / std::max (t0 - tanh (b - D), tanh (b + D) - t0);
}
} // namespace

// For each ceiling c the knee sits at 0.98c: any magnitude up to it, signed zeros and a tiny value
// included, must come back with identical bits.
TEST (SoftCeiling, PassesSamplesBelowTheKneeBitForBit)
{
    for (const auto c : { 1.0f, 0.5f, 0.251189f })
        for (const auto x : { 0.0f, -0.0f, 1.0e-30f, 0.3f * c, -0.9f * c, 0.98f * c, -0.98f * c })
            EXPECT_TRUE (sameBits (softCeiling (x, c), x)) << "x " << x << " c " << c;
}

TEST (SoftCeiling, IsOddContinuousAndNeverExceedsTheCeiling)
{
    for (const auto c : { 1.0f, 0.707946f, 0.251189f })
    {
        float previous = 0.0f;
        // Sweeps in 1% steps from below the knee to 50c, checking oddness, the bound and monotonic
        // growth at every point.
        for (float x = 0.9f * c; x < 50.0f * c; x *= 1.01f)
        {
            const auto y = softCeiling (x, c);
            EXPECT_EQ (softCeiling (-x, c), -y);
            EXPECT_LE (y, c);
            EXPECT_GE (y, previous); // monotonic
            previous = y;
        }
        // Continuous with slope 1 at the knee.
        const auto k = 0.98f * c;
        // Just above the knee the output stays within 1e-6 of the input, so the curve leaves the
        // identity with slope 1.
        EXPECT_NEAR (softCeiling (k * 1.0001f, c), k * 1.0001f, 1.0e-6f);
        EXPECT_LE (std::abs (softCeiling (1.0e30f, c)), c);
        // At 1.05c the output is strictly below c, so the ceiling is approached rather than
        // reached this early.
        EXPECT_LT (softCeiling (1.05f * c, c), c);
    }
}

TEST (HarmonicShaper, LeavesTheSampleAloneWithoutDrive)
{
    for (const auto even : { false, true })
        for (const auto drive : { 0.0f, 0.0001f, -0.5f })
            for (const auto x : { -1.5f, -0.3f, 0.0f, 0.123f, 0.9f })
                EXPECT_TRUE (sameBits (harmonicShaper (x, drive, even), x));
}

TEST (HarmonicShaper, OddFormIsSymmetricAndMapsUnityToUnity)
{
    for (const auto constant : { 0.0002f, 0.1f, 0.5f, 1.0f })
    {
        // Routing the drive through opaque keeps every tanh at run time, which exact equality
        // needs.
        const auto drive = opaque (constant);
        EXPECT_EQ (harmonicShaper (1.0f, drive, false), 1.0f);
        EXPECT_EQ (harmonicShaper (-1.0f, drive, false), -1.0f);
        for (const auto x : { 0.1f, 0.5f, 0.77f })
            EXPECT_EQ (harmonicShaper (-x, drive, false), -harmonicShaper (x, drive, false));
    }
}

TEST (HarmonicShaper, EvenFormKeepsZeroIsAsymmetricAndPeaksAtUnity)
{
    for (const auto drive : { 0.001f, 0.3f, 0.6f, 1.0f })
    {
        EXPECT_EQ (harmonicShaper (0.0f, drive, true), 0.0f);
        // Inequality of f(-0.5) and -f(0.5) confirms the even form really is asymmetric.
        EXPECT_NE (harmonicShaper (-0.5f, drive, true), -harmonicShaper (0.5f, drive, true));
        const auto larger = std::max (std::abs (harmonicShaper (1.0f, drive, true)),
                                      std::abs (harmonicShaper (-1.0f, drive, true)));
        EXPECT_NEAR (larger, 1.0f, 1.0e-6f);
    }
}

TEST (HarmonicShaper, PrecomputedCurveGivesTheFormulaBitForBit)
{
    for (const auto even : { false, true })
        for (const auto constant : { 0.0f, 0.00011f, 0.0245f, 0.18f, 0.45f, 0.6f, 1.0f })
        {
            const auto drive = opaque (constant);
            // The drives include 0 (bypass) and 0.00011, just above the bypass threshold; inputs
            // span ±2 to cover the region beyond unity.
            const auto curve = ShaperCurve::make (drive, even);
            for (float x = -2.0f; x <= 2.0f; x += 0.0371f)
                ASSERT_TRUE (sameBits (curve.apply (x), literalShaper (x, drive, even)))
                    << "x " << x << " drive " << drive << " even " << even;
        }
}

// The cases imply a 6 dB knee centred on the threshold with slope 1 - 1/ratio. At -26 dB with
// ratio 4.5 the reduction is 0.778·3²/12 = 0.583 dB, matching 20·(-0.7/24). At -6 dB with half
// amount it is 20·0.778·0.5 = 7.78 dB.
TEST (CompressorGain, NumericCases)
{
    struct Case
    {
        float env, thresholdDb, ratio, amount, expected;
        const char* what;
    };
    // Converts decibels to linear amplitude, e.g. -26 dB to about 0.0501.
    const auto at = [] (float dB) { return std::pow (10.0f, dB / 20.0f); };
    const Case cases[] = {
        { 1.0f, -20.0f, 4.5f, 0.0001f, 1.0f, "amount at its threshold" },
        { 1.0f, -20.0f, 4.5f, 0.0f, 1.0f, "no amount" },
        { 1.0e-9f, -100.0f, 4.5f, 1.0f, 1.0f, "envelope at its floor" },
        { at (-30.0f), -26.0f, 4.5f, 1.0f, 1.0f, "below the knee" },
        { at (-29.0f), -26.0f, 4.5f, 1.0f, 1.0f, "at the knee's lower edge" },
        { at (-26.0f), -26.0f, 4.5f, 1.0f, std::pow (10.0f, -0.7f / 24.0f), "at the threshold" },
        { at (-23.0f), -26.0f, 4.5f, 1.0f, std::pow (10.0f, -7.0f / 60.0f), "at the knee's upper edge" },
        { at (-6.0f), -26.0f, 4.5f, 0.5f, std::pow (10.0f, -20.0f * (3.5f / 4.5f) * 0.5f / 20.0f), "half amount" },
        { at (0.0f), -20.0f, 0.5f, 1.0f, 1.0f, "ratio below 1 acts as 1" },
        { at (-10.0f), -300.0f, 100.0f, 1.0f, 0.0f, "-100 dB or less gives silence" },
        { std::numeric_limits<float>::infinity(), -10.0f, 1.0035f, 0.001f, 0.0f, "infinite envelope, gentlest setting" },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (compressorGain (c.env, c.thresholdDb, c.ratio, c.amount), c.expected, 2.0e-6f) << c.what;

    // Both sides of the knee's upper edge meet.
    const auto slope = 1.0f - 1.0f / 4.5f;
    // Checks the arithmetic the cases lean on: at the knee's upper edge the quadratic term
    // slope·6²/12 equals the straight-line slope·3, both 2.333 dB for ratio 4.5.
    EXPECT_NEAR (-slope * 6.0f * 6.0f / 12.0f, -slope * 3.0f, 1.0e-6f);
    // Straddles the upper edge by ±0.0001 dB; the 3e-5 tolerance allows only the tiny slope
    // difference.
    EXPECT_NEAR (compressorGain (at (-23.0001f), -26.0f, 4.5f, 1.0f), compressorGain (at (-22.9999f), -26.0f, 4.5f, 1.0f), 3.0e-5f);
}

TEST (DecibelConversions, FloorsAndSilence)
{
    // decibelsToGain floors at -100 dB to exactly zero, while -99.9 dB still gives a positive
    // gain.
    EXPECT_EQ (decibelsToGain (-100.0f), 0.0f);
    EXPECT_EQ (decibelsToGain (-150.0f), 0.0f);
    EXPECT_GT (decibelsToGain (-99.9f), 0.0f);
    EXPECT_EQ (decibelsToGain (0.0f), 1.0f);
    EXPECT_NEAR (decibelsToGain (6.0f), 1.99526f, 1.0e-5f);
    // gainToDecibels returns its floor argument for zero, negative and very small gains (1e-9 is
    // -180 dB, below -60).
    EXPECT_EQ (gainToDecibels (0.0f, -60.0f), -60.0f);
    EXPECT_EQ (gainToDecibels (-1.0f, -120.0f), -120.0f);
    EXPECT_EQ (gainToDecibels (1.0e-9f, -60.0f), -60.0f);
    EXPECT_NEAR (gainToDecibels (0.5f, -60.0f), -6.0206f, 1.0e-4f);
}

TEST (ButterworthSection, CornerIsKeptBetweenTenHertzAndTheNyquistMargin)
{
    const double fs = 44100.0;
    struct Case
    {
        double requested, designed;
    };
    // Requests of 5 Hz and -3 Hz must design as 10 Hz, 30000 Hz as 0.45·44100 = 19845 Hz, and
    // 19845 Hz passes unchanged; exact coefficient equality shows the clamp happens before any
    // coefficient math.
    for (const auto c : { Case { 5.0, 10.0 }, Case { -3.0, 10.0 }, Case { 30000.0, 0.45 * fs }, Case { 19845.0, 19845.0 } })
        for (const auto q : { butterworthQ1, butterworthQ2 })
        {
            Biquad a, b;
            designButterworthLowPassSection (a, c.requested, fs, q);
            designButterworthLowPassSection (b, c.designed, fs, q);
            EXPECT_EQ (a.b0, b.b0);
            EXPECT_EQ (a.b1, b.b1);
            EXPECT_EQ (a.b2, b.b2);
            EXPECT_EQ (a.a1, b.a1);
            EXPECT_EQ (a.a2, b.a2);
        }
}

// The Q1 and Q2 sections in cascade must behave as one fourth-order Butterworth: unity at DC and
// -3.01 dB at the corner.
TEST (ButterworthSection, TwoSectionsFormAFourthOrderLowPass)
{
    for (const auto fs : { 44100.0, 96000.0 })
        for (const auto f : { 40.0, 100.0, 250.0 })
        {
            Biquad s1, s2;
            designButterworthLowPassSection (s1, f, fs, butterworthQ1);
            designButterworthLowPassSection (s2, f, fs, butterworthQ2);
            const auto gain = [&] (double freq) { return magnitudeAt (s1, freq, fs) * magnitudeAt (s2, freq, fs); };
            EXPECT_NEAR (gain (0.0), 1.0, 1.0e-9);
            EXPECT_NEAR (20.0 * std::log10 (gain (f)), -3.0103, 0.02);
            // One octave up, a fourth-order Butterworth falls by 10·log10(1 + 2^8) ≈ 24.1 dB; at
            // these low corners the bilinear warping stays inside the 0.3 dB tolerance.
            EXPECT_NEAR (20.0 * std::log10 (gain (2.0 * f)), -24.1, 0.3); // 24 dB per octave
        }
}

TEST (ButterworthSection, RedesigningKeepsTheMemories)
{
    Biquad s;
    s.z1 = 0.25;
    s.z2 = -0.125;
    // Each design call rewrites only coefficients, so the z1 and z2 memories survive, which lets a
    // filter be retuned while running.
    designButterworthLowPassSection (s, 200.0, 48000.0, butterworthQ1);
    designPeakingSection (s, 1000.0, 48000.0, 0.7, 1.5);
    EXPECT_EQ (s.z1, 0.25);
    EXPECT_EQ (s.z2, -0.125);
}

TEST (PeakingSection, GainAtCentreAndUnityFarAway)
{
    const double fs = 48000.0;
    for (const auto gainDb : { -2.4, 1.8, 4.5 })
    {
        Biquad s;
        // The gain argument is the amplitude A = 10^(dB/40), and the centre magnitude is A², e.g.
        // 4.5 dB gives A ≈ 1.296 and a centre of 4.5 dB.
        designPeakingSection (s, 2100.0, fs, 0.62, std::pow (10.0, gainDb / 40.0));
        EXPECT_NEAR (20.0 * std::log10 (magnitudeAt (s, 2100.0, fs)), gainDb, 1.0e-9);
        EXPECT_NEAR (magnitudeAt (s, 0.0, fs), 1.0, 1.0e-12);
    }
}

TEST (FilterRecords, DefaultsPassTheSignal)
{
    // Default-constructed records must pass the signal: the biquad exactly, the allpass delayed by
    // one sample.
    Biquad identity;
    FirstOrderAllpass allpass;
    const float input[] = { 0.5f, -0.25f, 1.0e-7f, 0.75f };
    double previous = 0.0;
    for (const auto x : input)
    {
        EXPECT_EQ (processBiquad (identity, x), (double) x);
        EXPECT_EQ (processAllpass (allpass, x), previous); // coefficient 0: a one-sample delay
        previous = x;
    }
}

TEST (OnePole, UpdateFormAndCoefficient)
{
    OnePole f;
    // For 150 Hz at 48 kHz the coefficient is about 0.9806, so the first output from a zero state
    // is about 0.0194.
    f.coefficient = onePoleCoefficient (150.0, 48000.0);
    EXPECT_DOUBLE_EQ (f.coefficient, std::exp (-twoPi * 150.0 / 48000.0));
    const auto y = processOnePole (f, 1.0f);
    EXPECT_EQ (y, 0.0 + (1.0 - f.coefficient) * (1.0 - 0.0));
    // After 48001 unit samples the state has converged to 1 within 1e-12.
    for (int i = 0; i < 48000; ++i)
        processOnePole (f, 1.0f);
    EXPECT_NEAR (f.state, 1.0, 1.0e-12); // unity at DC
}

TEST (EnvelopeFollower, RisesWithAttackFallsWithRelease)
{
    // Coefficients are exp(-1/(fs·seconds)); 8 ms at 44.1 kHz is exp(-1/352.8) ≈ 0.99717.
    const auto attack = envelopeCoefficient (0.008, 44100.0);
    const auto release = envelopeCoefficient (0.12, 44100.0);
    EXPECT_DOUBLE_EQ (attack, std::exp (-1.0 / (44100.0 * 0.008)));

    double level = 0.0;
    followEnvelope (level, -0.5f, attack, release); // magnitude is followed
    EXPECT_DOUBLE_EQ (level, (1.0 - attack) * 0.5);

    const auto before = level;
    // An input below the level only decays it by the release coefficient, with no (1 -
    // release)·input term.
    followEnvelope (level, 0.0f, attack, release);
    EXPECT_DOUBLE_EQ (level, release * before);
}
