#pragma once

#include "engine/DspPrimitives.h"

namespace mv
{

/** One channel's filter and envelope memories of the tone chain. */
struct ChannelState
{
    OnePole lowPass150;
    OnePole lowPass55;
    OnePole mudLowPass180;
    OnePole mudLowPass650;
    OnePole clarityLowPass;
    OnePole focusLowPass180;
    OnePole focusLowPass400;
    OnePole focusLowPass600;
    OnePole focusLowPass1100;
    Biquad airPeak;
    Biquad focusPeak320;
    Biquad focusPeak800;
    Biquad focusPeak2100;
    FirstOrderAllpass clarityAllpass;
    FirstOrderAllpass mudAllpass;
    double bassEnvelope = 0.0;
    double focusEnvelopeLow = 0.0;
    double focusEnvelopeHigh = 0.0;
    double mudEnvelope = 0.0;
};

/** Puts both records into their default state: memories zero, every biquad the identity. */
inline void initialiseChannelStates (ChannelState (&states)[2])
{
    states[0] = ChannelState{};
    states[1] = ChannelState{};
}

} // namespace mv
