#pragma once

#include "engine/BlockValues.h"

namespace mv
{

/** Mid/side stage of a stereo pair: removes the side signal below the mono-bass frequency when
    the mono maker is on, widens the side, and adds a little odd saturation to each channel.
    The side low-pass runs whether or not the mono maker is on, so switching it on is seamless. */
inline void stereoStage (float& wetL, float& wetR, OnePole& sideLowPass, const BlockValues& v)
{
    const auto mid = (wetR + wetL) * 0.5f;
    auto side = (wetL - wetR) * 0.5f;
    const auto low = (float) processOnePole (sideLowPass, side);
    if (v.monoBassOn)
        side = side - low;
    side = side * (v.widthAmount * 0.8f + 1.0f);
    wetL = mid + side;
    wetR = mid - side;

    const auto k = v.widthAmount * 0.025f;
    wetL = wetL + (v.widthShaper.apply (wetL) - wetL) * k;
    wetR = wetR + (v.widthShaper.apply (wetR) - wetR) * k;
}

/** Output stage for one wet and one dry sample: harmonics on the wet signal, dry/wet mix,
    output gain, output drive and the soft ceiling. Used at the base rate and at 4x alike. */
inline float outputStageSample (float w, float d, const BlockValues& v)
{
    auto out = ((v.harmonicsShaper.apply (w) - w) * v.harmonicsAmount + w) * v.mixAmount + d * (1.0f - v.mixAmount);
    out = out * v.outputGain;
    const auto o = v.outputDriveAmount;
    out = (v.outputDriveShaper.apply (out) - out) * (0.65f * o) + out;
    return softCeiling (out, v.ceilingGain);
}

} // namespace mv
