#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <utility>

#include "engine/ParameterLayout.h"
#include "engine/PluginProcessor.h"

namespace enginetest
{

using Settings = std::vector<std::pair<const char*, float>>;

/** Every stage doing something: a warm, wide preset pushed further, even harmonics, mono maker,
    output drive, a lowered ceiling and a partly dry mix. */
inline const Settings allStagesActive {
    { "input", 0.0f },          { "drive", 60.0f },     { "bassamount", -35.0f },   { "basscomp", 12.0f },
    { "clarityfreq", 0.62f },   { "clarity", 24.0f },   { "midfocus", 50.0f },      { "airfreq", 6800.0f },
    { "air", 24.0f },           { "width", 22.0f },     { "harmonicsmode", 1.0f },  { "harmonicsamount", 50.0f },
    { "monobass", 100.0f },     { "monobasson", 1.0f }, { "output", 0.0f },         { "mix", 80.0f },
    { "outputdrive", 40.0f },   { "ceiling", -3.0f },
};

inline void apply (PelvoTirelAudioProcessor& p, const Settings& settings)
{
    for (const auto& [id, value] : settings)
        mv::setRawParameter (p.apvts, id, value);
}

/** Deterministic test programme: a low tone, a mid tone and noise, different on each channel. */
inline juce::AudioBuffer<float> makeProgramme (int channels, int samples, double fs = 44100.0, float level = 0.5f,
                                               juce::int64 seed = 1234)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    juce::Random random (seed);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
        {
            const auto t = (double) i / fs;
            const auto low = std::sin (mv::twoPi * (60.0 + 7.0 * ch) * t);
            const auto mid = std::sin (mv::twoPi * (1250.0 - 90.0 * ch) * t);
            const auto noise = random.nextFloat() * 2.0f - 1.0f;
            buffer.setSample (ch, i, level * (float) (0.5 * low + 0.3 * mid) + level * 0.2f * noise);
        }
    return buffer;
}

/** Runs the buffer through the processor in blocks of the given size (the last may be shorter). */
inline void render (PelvoTirelAudioProcessor& p, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const auto n = juce::jmin (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        p.processBlock (block, midi);
    }
}

inline bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

/** A processor with the stereo layout, prepared for the given rate and block size. */
struct PreparedProcessor
{
    explicit PreparedProcessor (double fs = 44100.0, int blockSize = 256, const Settings& settings = {})
    {
        apply (processor, settings);
        processor.prepareToPlay (fs, blockSize);
    }

    PelvoTirelAudioProcessor processor;
};

} // namespace enginetest
