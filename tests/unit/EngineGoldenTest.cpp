// Pins the engine's output bit for bit. The per-sample arithmetic is compared exactly between
// builds and hosts, so a rewrite for speed must leave every output sample and meter reading as it
// was; the constants are hashes of the engine's output before any such rewrite.

#include "tests/unit/EngineFixture.h"

#include <cstdint>

namespace
{
using enginetest::Settings;

struct GoldenCase
{
    const char* name;
    Settings settings;
    int channels;
    uint64_t expectedHash;
};

/** FNV-1a, 64 bit, fed with the bit patterns of floats. */
struct Fnv1a
{
    uint64_t value = 14695981039346656037ULL;

    void add (float f)
    {
        uint32_t bits;
        std::memcpy (&bits, &f, sizeof (bits));
        for (int i = 0; i < 4; ++i)
        {
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ULL;
        }
    }
};

Settings withSetting (Settings settings, const char* id, float value)
{
    settings.emplace_back (id, value);
    return settings;
}

/** Three seconds at 48 kHz in 512-sample blocks (the last one shorter); hashes every output sample
    and the six meter readings after each block. */
uint64_t renderHash (const GoldenCase& c)
{
    constexpr double fs = 48000.0;
    constexpr int blockSize = 512;
    constexpr int total = 3 * 48000;

    PelvoTirelAudioProcessor processor;
    if (c.channels == 1)
    {
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        EXPECT_TRUE (processor.setBusesLayout (mono));
    }
    enginetest::apply (processor, c.settings);
    processor.prepareToPlay (fs, blockSize);

    auto programme = enginetest::makeProgramme (c.channels, total, fs, 0.7f, 99);
    juce::MidiBuffer midi;
    Fnv1a hash;
    for (int start = 0; start < total; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, total - start);
        juce::AudioBuffer<float> block (programme.getArrayOfWritePointers(), c.channels, start, n);
        processor.processBlock (block, midi);

        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < n; ++i)
                hash.add (block.getSample (ch, i));
        for (const auto* meter : { &processor.inputPeakLeft, &processor.inputPeakRight, &processor.outputPeakLeft,
                                   &processor.outputPeakRight, &processor.outputCorrelation,
                                   &processor.bassGainReductionDb })
            hash.add (meter->load());
    }
    return hash.value;
}

TEST (EngineGolden, OutputAndMetersAreBitIdenticalToTheReference)
{
    const auto& all = enginetest::allStagesActive;
    const GoldenCase cases[] {
        { "defaults", {}, 2, 0x7258ed4045842b8eULL },
        { "all stages", all, 2, 0xdb47290c0cb26823ULL },
        { "all stages, oversampled", withSetting (all, "oversample", 1.0f), 2, 0xd4c0dbf0f119c227ULL },
        { "all stages, solo", withSetting (all, "monobassolo", 1.0f), 2, 0x586f1a7693ed6dfaULL },
        { "all stages, mono bus", all, 1, 0x5bf3eabbbf446372ULL },
        { "all stages, oversampled mono bus", withSetting (all, "oversample", 1.0f), 1, 0xf12b84f4febad8a1ULL },
        { "bypassed", withSetting (all, "bypass", 1.0f), 2, 0xd5c437b57f8d512dULL },
    };

    for (const auto& c : cases)
    {
        const auto hash = renderHash (c);
        EXPECT_EQ (hash, c.expectedHash) << c.name << ": got 0x" << std::hex << hash;
    }
}
} // namespace
