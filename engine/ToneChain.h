#pragma once

#include "engine/BlockValues.h"
#include "engine/ChannelState.h"

namespace mv
{

/** Rewrites one channel's filter coefficients for the block (memories untouched). The mud
    allpass is left alone: the channel step sets it per sample. */
void computeChannelCoefficients (ChannelState& state, const BlockValues& v, double sampleRate);

/** Runs one channel's tone chain on the raw sample x and returns the wet sample; raises
    blockMaxGainReductionDb to this sample's bass gain reduction when that is larger.

    The raw sample goes straight to the sum; "Input" only scales what the filters and
    detectors hear. Every filter output is narrowed to single precision where it meets samples. */
inline float channelStep (ChannelState& s, const BlockValues& v, float x, float& blockMaxGainReductionDb)
{
    const auto g = x * v.inputGain;

    // Bass contour: tilt sub against upper bass, then let the compressor scale the change.
    const auto p = (float) processOnePole (s.lowPass150, g);
    const auto q = (float) processOnePole (s.lowPass55, g);
    const auto t = (p - q) * v.upperGain + q * v.subGain;
    followEnvelope (s.bassEnvelope, t, v.bassAttack, v.bassRelease);
    const auto gain = compressorGain ((float) s.bassEnvelope, v.compThresholdDb, v.compRatio, v.bassCompAmount);
    const auto candidate = -gainToDecibels (gain, -60.0f);
    blockMaxGainReductionDb = std::max (candidate, blockMaxGainReductionDb);
    const auto bassDelta = (t - p) * gain;

    // Mud band and the mid-high lift.
    const auto u = (float) processOnePole (s.mudLowPass180, g);
    const auto w = (float) processOnePole (s.mudLowPass650, g);
    const auto mud = w - u;
    followEnvelope (s.mudEnvelope, mud, v.mudAttack, v.mudRelease);
    const auto m = juce::jlimit (0.0f, 1.0f, (gainToDecibels ((float) s.mudEnvelope, -60.0f) + 42.0f) / 30.0f);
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
    const auto e1 = juce::jlimit (0.0f, 1.0f, (gainToDecibels ((float) s.focusEnvelopeLow, -120.0f) + 42.0f) / 20.0f);
    const auto e2 = juce::jlimit (0.0f, 1.0f, (gainToDecibels ((float) s.focusEnvelopeHigh, -120.0f) + 42.0f) / 20.0f);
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

} // namespace mv
