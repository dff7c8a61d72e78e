#pragma once

#include "engine/BlockValues.h"
#include "engine/ChannelState.h"

namespace mv
{

/** Rewrites one channel's filter coefficients for the block (memories untouched). The mud
    allpass is left alone: the channel step sets it per sample. */
void computeChannelCoefficients (ChannelState& state, const BlockValues& v, double sampleRate);

/** Linear levels just outside -42, -22 and -12 dB: beyond them a detector weight is exactly 0 or
    1, so the logarithm can be skipped without changing a single bit of the result. */
inline const float levelBelowMinus42Db = (float) std::pow (10.0, -42.001 / 20.0);
inline const float levelAboveMinus22Db = (float) std::pow (10.0, -21.999 / 20.0);
inline const float levelAboveMinus12Db = (float) std::pow (10.0, -11.999 / 20.0);

/** ((level in dB, not below floorDb) + 42) / span, limited to 0..1; span sets where it reaches 1. */
inline float detectorWeight (double envelope, float floorDb, float span, float levelForOne)
{
    const auto level = (float) envelope;
    if (level < levelBelowMinus42Db)
        return 0.0f;
    if (level > levelForOne)
        return 1.0f;
    return juce::jlimit (0.0f, 1.0f, (gainToDecibels (level, floorDb) + 42.0f) / span);
}

/** A mid-focus band's weight; exactly 0 when the depth is 0. */
inline float focusWeight (double envelope, float focusDepth)
{
    if (juce::exactlyEqual (focusDepth, 0.0f))
        return 0.0f;
    return detectorWeight (envelope, -120.0f, 20.0f, levelAboveMinus22Db);
}

/** The bass gain reduction in dB shown for a compressor gain: -0 at unity, positive below it.
    It never rises with the gain, so the block's largest reduction is the one of its lowest gain. */
inline float bassGainReductionFor (float gain)
{
    return gain >= 1.0f ? -0.0f : -gainToDecibels (gain, -60.0f);
}

/** Runs one channel's tone chain on the raw sample x and returns the wet sample; lowers
    lowestBassGain to this sample's bass compressor gain when that is smaller.

    The raw sample goes straight to the sum; "Input" only scales what the filters and
    detectors hear. Every filter output is narrowed to single precision where it meets samples. */
inline float channelStepWithGain (ChannelState& s, const BlockValues& v, float x, float& lowestBassGain)
{
    const auto g = x * v.inputGain;

    // Bass contour: tilt sub against upper bass, then let the compressor scale the change.
    const auto p = (float) processOnePole (s.lowPass150, g);
    const auto q = (float) processOnePole (s.lowPass55, g);
    const auto t = (p - q) * v.upperGain + q * v.subGain;
    followEnvelope (s.bassEnvelope, t, v.bassAttack, v.bassRelease);
    const auto level = (float) s.bassEnvelope;
    const auto gain = level < v.compKneeStartLevel ? 1.0f
                                                   : compressorGain (level, v.compThresholdDb, v.compRatio, v.bassCompAmount);
    lowestBassGain = std::min (gain, lowestBassGain);
    const auto bassDelta = (t - p) * gain;

    // Mud band and the mid-high lift.
    const auto u = (float) processOnePole (s.mudLowPass180, g);
    const auto w = (float) processOnePole (s.mudLowPass650, g);
    const auto mud = w - u;
    followEnvelope (s.mudEnvelope, mud, v.mudAttack, v.mudRelease);
    const auto m = detectorWeight (s.mudEnvelope, -60.0f, 30.0f, levelAboveMinus12Db);
    s.mudAllpass.coefficient = -0.05 - 0.75 * (double) m;
    const auto ap = (float) processAllpass (s.mudAllpass, mud);
    const auto lc = (float) processOnePole (s.clarityLowPass, g);
    const auto cd = (g - lc) * (v.hfGain - 1.0f) - mud * (v.clarityAmount * 0.16f)
                    + (ap - mud) * v.clarityAmount * m * 0.35f;
    const auto prev = (float) processAllpass (s.clarityAllpass, cd);
    const auto cd2 = (prev - cd) * (v.airAmount * 0.18f) + cd;

    // Mid focus: fixed sections weighted by how loud the two focus bands are.
    const auto a = (float) processOnePole (s.focusLowPass400, g);
    const auto b = (float) processOnePole (s.focusLowPass180, g);
    const auto c1 = (float) processOnePole (s.focusLowPass1100, g);
    const auto d = (float) processOnePole (s.focusLowPass600, g);
    followEnvelope (s.focusEnvelopeLow, std::abs (a - b), v.focusAttack, v.focusRelease);
    followEnvelope (s.focusEnvelopeHigh, std::abs (c1 - d), v.focusAttack, v.focusRelease);
    // With no focus depth a weight only ever meets a zero factor, which gives +0 for any weight
    // in 0..1, so the logarithm is skipped. A NaN envelope needs no exception: the decibel
    // conversion maps it to its floor, so its weight is 0 either way.
    const auto e1 = focusWeight (s.focusEnvelopeLow, v.focusDepth);
    const auto e2 = focusWeight (s.focusEnvelopeHigh, v.focusDepth);
    const auto r1 = (float) processBiquad (s.focusPeak320, g);
    const auto r2 = (float) processBiquad (s.focusPeak800, g);
    const auto r3 = (float) processBiquad (s.focusPeak2100, g);

    auto y = (r1 - g) * (e1 * v.focusDepth) + (x + v.clarityAmount * (cd2 + bassDelta));
    y = y + (r2 - g) * (e2 * v.focusDepth);
    y = y + (std::max (e2, e1) * v.focusDepth) * (r3 - g);

    // Air band with a touch of odd harmonics.
    y = ((float) processBiquad (s.airPeak, y) - y) * v.airAmount + y;
    if (v.airAmount > 0.0f)
        y = y + (v.airShaper.apply (y) - y) * v.airAmount;

    return y;
}

/** One tone chain step that raises blockMaxGainReductionDb to this sample's bass gain reduction
    when that is larger (the block loop gathers the lowest gain instead and converts it once). */
inline float channelStep (ChannelState& s, const BlockValues& v, float x, float& blockMaxGainReductionDb)
{
    auto gain = 1.0f;
    const auto y = channelStepWithGain (s, v, x, gain);
    blockMaxGainReductionDb = std::max (bassGainReductionFor (gain), blockMaxGainReductionDb);
    return y;
}

} // namespace mv
