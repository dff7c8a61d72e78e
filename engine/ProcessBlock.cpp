/*
 * Runs one host block through the effect. processBlock reads the parameters once and computes
 * every coefficient, then either takes the bypass path or splits the block into chunks no longer
 * than maxBlockSize. For each chunk, processChunk runs the per-channel tone chain and stereo stage
 * into the scratch buffer's wet channels and keeps the raw input beside them as dry. One of two
 * output stages then mixes, ceilings and writes the result back into the host buffer. Meter
 * figures gather in a local MeterAccumulator across all chunks and are published once, after the
 * solo stage has run over the whole buffer.
 */
#include "engine/PluginProcessor.h"
#include "engine/StereoOutputStage.h"
#include "engine/ToneChain.h"

void PelvoTirelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    // An empty block still zeroes the published bass reduction, so the meter falls rather than
    // holding its last value.
    if (numSamples <= 0 || buffer.getNumChannels() <= 0)
    {
        bassGainReductionDb.store (0.0f, std::memory_order_relaxed);
        return;
    }

    const auto stereo = buffer.getNumChannels() >= 2;

    // The live-input analysis listens to the raw input, before any parameter is read.
    captureAnalysisInput (buffer);

    const auto values = mv::readBlockValues (parameterPointers, currentSampleRate);
    computeBlockCoefficients (values, stereo);

    // Coefficients are computed even when bypassed, so the filters are current the moment bypass
    // turns off.
    if (parameterPointers.bypass->load() >= 0.5f)
    {
        runBypassPath (buffer, stereo);
        return;
    }

    mv::MeterAccumulator meters;
    // Passed by reference through every chunk and both channels, so it ends as the lowest bass
    // gain of the whole block.
    float lowestBassGain = 1.0f;

    // Chunks never exceed the prepared size, so longer host blocks need no extra memory.
    for (int start = 0; start < numSamples; start += maxBlockSize)
    {
        // For example, 1300 samples with maxBlockSize 512 run as chunks of 512, 512 and 276.
        const auto length = juce::jmin (numSamples - start, maxBlockSize);
        processChunk (buffer, start, length, stereo, values, meters, lowestBassGain);
    }

    // The reduction falls as the gain rises, so the block's largest one is that of its lowest gain;
    // the maximum is taken against 0 as a per-sample maximum from 0 would be.
    const auto blockMaxGainReductionDb = std::max (mv::bassGainReductionFor (lowestBassGain), 0.0f);

    // This runs after all chunks have written the buffer, so the solo filters see the finished
    // output.
    runSoloStage (buffer, stereo, values.monoBassSolo, meters);
    publishMeterReadings (meters, stereo, numSamples, blockMaxGainReductionDb, false);
}

void PelvoTirelAudioProcessor::computeBlockCoefficients (const mv::BlockValues& values, bool stereo)
{
    const auto fs = currentSampleRate;
    mv::computeChannelCoefficients (channels[0], values, fs);
    if (stereo)
        mv::computeChannelCoefficients (channels[1], values, fs);

    const auto f = values.monoBassFrequency;
    // The side low-pass corner is held at 5 Hz or more, and above that limitToNyquistMargin bounds
    // it against the rate.
    sideLowPass.coefficient = mv::onePoleCoefficient (f < 5.0 ? 5.0 : mv::limitToNyquistMargin (f, fs), fs);
    // Two sections with the two Butterworth Q values, cascaded, give one higher-order low-pass at
    // the mono-bass frequency.
    mv::designButterworthLowPassSection (soloLowPass[0], f, fs, mv::butterworthQ1);
    mv::designButterworthLowPassSection (soloLowPass[1], f, fs, mv::butterworthQ2);
}

void PelvoTirelAudioProcessor::processChunk (juce::AudioBuffer<float>& buffer, int start, int length, bool stereo,
                                             const mv::BlockValues& values, mv::MeterAccumulator& meters,
                                             float& lowestBassGain)
{
    const auto* inL = buffer.getReadPointer (0, start);
    // With one channel the right pointer aliases the left, so xR equals xL and only channel 0's
    // state advances.
    const auto* inR = stereo ? buffer.getReadPointer (1, start) : inL;
    auto* wetLeft = scratch.getWritePointer (0);
    auto* wetRight = scratch.getWritePointer (1);
    auto* dryLeft = scratch.getWritePointer (2);
    auto* dryRight = scratch.getWritePointer (3);

    for (int i = 0; i < length; ++i)
    {
        const auto xL = inL[i];
        const auto xR = inR[i];
        meters.addInput (xL, xR);

        auto wetL = mv::channelStepWithGain (channels[0], values, xL, lowestBassGain);
        // In mono the wet right channel stays zero; the output stages still process it, but only
        // channel 0 is written back.
        auto wetR = 0.0f;
        if (stereo)
        {
            wetR = mv::channelStepWithGain (channels[1], values, xR, lowestBassGain);
            mv::stereoStage (wetL, wetR, sideLowPass, values);
        }

        wetLeft[i] = wetL;
        wetRight[i] = wetR;
        // Dry keeps the unprocessed input, so the output stage can blend it with the wet signal.
        dryLeft[i] = xL;
        dryRight[i] = xR;
    }

    if (values.oversampleOn)
        runOversampledOutputStage (buffer, start, length, stereo, values, meters);
    else
        runBaseRateOutputStage (buffer, start, length, stereo, values, meters);
}

void PelvoTirelAudioProcessor::runOversampledOutputStage (juce::AudioBuffer<float>& buffer, int start, int length,
                                                          bool stereo, const mv::BlockValues& values,
                                                          mv::MeterAccumulator& meters)
{
    // The block covers all four scratch channels from sample 0 for this chunk's length, which
    // never exceeds the size the oversampler was prepared for.
    juce::dsp::AudioBlock<float> block (scratch.getArrayOfWritePointers(), 4, 0, (size_t) length);
    auto up = oversampler.processSamplesUp (block);

    // The dry channels travel through the oversampler too, so the mix happens at the high rate.
    auto* upWetL = up.getChannelPointer (0);
    auto* upWetR = up.getChannelPointer (1);
    const auto* upDryL = up.getChannelPointer (2);
    const auto* upDryR = up.getChannelPointer (3);
    // With two stages of 2x, 512 input samples become 2048 here.
    const auto upLength = (int) up.getNumSamples();
    for (int j = 0; j < upLength; ++j)
    {
        const auto left = mv::outputStageSample (upWetL[j], upDryL[j], values);
        const auto right = mv::outputStageSample (upWetR[j], upDryR[j], values);
        upWetL[j] = left;
        upWetR[j] = right;
    }

    // Downsampling writes back into the same four scratch channels, and only the wet pair is read
    // afterwards.
    oversampler.processSamplesDown (block);

    // Downsampling can overshoot, so the ceiling is applied once more at the base rate.
    auto* wetL = scratch.getWritePointer (0);
    auto* wetR = scratch.getWritePointer (1);
    auto* outLeft = buffer.getWritePointer (0, start);
    // This is null in mono and is only written behind the stereo check.
    auto* outRight = stereo ? buffer.getWritePointer (1, start) : nullptr;
    for (int i = 0; i < length; ++i)
    {
        const auto outL = mv::softCeiling (wetL[i], values.ceilingGain);
        const auto outR = mv::softCeiling (wetR[i], values.ceilingGain);
        wetL[i] = outL;
        wetR[i] = outR;
        outLeft[i] = outL;
        if (stereo)
            outRight[i] = outR;
        // In mono the left sample is fed twice, and correlation later returns 0 because it is
        // given the stereo flag.
        meters.addOutput (outL, stereo ? outR : outL);
    }
}

void PelvoTirelAudioProcessor::runBaseRateOutputStage (juce::AudioBuffer<float>& buffer, int start, int length,
                                                       bool stereo, const mv::BlockValues& values,
                                                       mv::MeterAccumulator& meters)
{
    const auto* wetL = scratch.getReadPointer (0);
    const auto* wetR = scratch.getReadPointer (1);
    const auto* dryL = scratch.getReadPointer (2);
    const auto* dryR = scratch.getReadPointer (3);
    auto* outLeft = buffer.getWritePointer (0, start);
    auto* outRight = stereo ? buffer.getWritePointer (1, start) : nullptr;

    // The delay matches the oversampler's latency, so switching modes never moves the output in time.
    const auto delayed = latencySamples >= 1;
    for (int i = 0; i < length; ++i)
    {
        auto outL = mv::outputStageSample (wetL[i], dryL[i], values);
        auto outR = mv::outputStageSample (wetR[i], dryR[i], values);
        if (delayed)
        {
            const auto newL = outL;
            const auto newR = outR;
            // Each channel uses its own lane of the line, 0 and 1, and reads its output before the
            // new sample goes in.
            outL = latencyDelay.popSample (0);
            latencyDelay.pushSample (0, newL);
            outR = latencyDelay.popSample (1);
            latencyDelay.pushSample (1, newR);
        }

        outLeft[i] = outL;
        if (stereo)
            outRight[i] = outR;
        meters.addOutput (outL, stereo ? outR : outL);
    }
}
