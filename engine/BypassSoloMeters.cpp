#include "engine/PluginProcessor.h"

void PelvoTirelAudioProcessor::runBypassPath (juce::AudioBuffer<float>& buffer, bool stereo)
{
    mv::MeterAccumulator meters;
    auto* left = buffer.getWritePointer (0);
    auto* right = stereo ? buffer.getWritePointer (1) : nullptr;
    const auto delayed = latencySamples >= 1;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto xL = left[i];
        const auto xR = stereo ? right[i] : xL;
        meters.addInput (xL, xR);

        auto outL = xL;
        auto outR = xR;
        if (delayed)
        {
            outL = latencyDelay.popSample (0);
            latencyDelay.pushSample (0, xL);
            outR = latencyDelay.popSample (1);
            latencyDelay.pushSample (1, xR);
        }

        // The solo filter keeps running so that switching solo on later starts from a settled state.
        const auto m = stereo ? (outR + outL) * 0.5f : outL;
        const auto s1 = (float) mv::processBiquad (soloLowPass[0], m);
        mv::processBiquad (soloLowPass[1], s1);

        left[i] = outL;
        if (stereo)
            right[i] = outR;

        // On one channel the delay line's second channel still holds what the active path left
        // there, so the right reading mirrors the left output instead.
        meters.addOutput (outL, stereo ? outR : outL);
    }

    publishMeterReadings (meters, stereo, buffer.getNumSamples(), 0.0f, true);
}

void PelvoTirelAudioProcessor::runSoloStage (juce::AudioBuffer<float>& buffer, bool stereo, bool soloOn,
                                             mv::MeterAccumulator& meters)
{
    if (soloOn)
        meters.resetOutput();

    auto* left = buffer.getWritePointer (0);
    auto* right = stereo ? buffer.getWritePointer (1) : nullptr;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto m = stereo ? (right[i] + left[i]) * 0.5f : left[i];
        const auto s1 = (float) mv::processBiquad (soloLowPass[0], m);
        const auto s2 = (float) mv::processBiquad (soloLowPass[1], s1);
        if (soloOn)
        {
            left[i] = s2;
            if (stereo)
                right[i] = s2;
            meters.addOutput (s2, s2);
        }
    }
}

void PelvoTirelAudioProcessor::publishMeterReadings (const mv::MeterAccumulator& meters, bool stereo, int numSamples,
                                                     float blockMaxGainReductionDb, bool bypassed)
{
    inputPeakLeft.store (meters.inputPeakLeft);
    inputPeakRight.store (meters.inputPeakRight);
    outputPeakLeft.store (meters.outputPeakLeft);
    outputPeakRight.store (meters.outputPeakRight);

    if (! bypassed)
    {
        // Decays with a time constant of 0.18 s of audio whatever the block size; rises at once.
        const auto decay = (float) std::exp (-(double) numSamples / (0.18 * currentSampleRate));
        const auto previous = bassGainReductionDb.load (std::memory_order_relaxed);
        bassGainReductionDb.store (std::max (previous * decay, blockMaxGainReductionDb), std::memory_order_relaxed);
    }

    outputCorrelation.store (meters.correlation (stereo));

    // Nothing is compressed while bypassed, so the reading drops at once instead of decaying.
    if (bypassed)
        bassGainReductionDb.store (0.0f, std::memory_order_relaxed);
}
