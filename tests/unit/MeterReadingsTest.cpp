/*
 * Checks the processor's meter readings and the mono-maker solo path by rendering generated audio
 * through a prepared processor, then reading its meter atomics and filter states. Readings gathers
 * the six meter values after a render. tone builds a sine with a chosen gain per channel.
 * squeezeBass sets parameters that push the bass gain reduction above 1 dB. Each test builds its
 * own PreparedProcessor, so no state carries between tests; where settings change between blocks,
 * apply is called before the next render.
 */
#include "unit/EngineFixture.h"

using namespace enginetest;

namespace
{
struct Readings
{
    float inL, inR, outL, outR, correlation, gainReduction;

    // Takes one load per meter atomic, so a test can compare whole sets of readings taken before
    // and after a block.
    static Readings of (const PelvoTirelAudioProcessor& p)
    {
        return { p.inputPeakLeft.load(), p.inputPeakRight.load(), p.outputPeakLeft.load(),
                 p.outputPeakRight.load(), p.outputCorrelation.load(), p.bassGainReductionDb.load() };
    }
};

// Writes one sine, scaled by a gain per channel, which lets a test set correlation by sign: equal
// gains give +1, opposite gains give -1 and a zero gain gives a silent channel. The phase step
// always uses 44100 Hz, the rate every fixture in this file is prepared at.
juce::AudioBuffer<float> tone (int channels, int samples, float leftGain, float rightGain, double frequency = 80.0)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int i = 0; i < samples; ++i)
    {
        const auto s = (float) std::sin (mv::twoPi * frequency * i / 44100.0);
        buffer.setSample (0, i, leftGain * s);
        // Only channel 1 is written besides channel 0, so a one-channel buffer ignores rightGain.
        if (channels > 1)
            buffer.setSample (1, i, rightGain * s);
    }
    return buffer;
}

/** Drives the bass compressor hard so that the gain-reduction reading rises. */
const Settings squeezeBass { { "bassamount", 100.0f }, { "basscomp", 100.0f }, { "input", 6.0f } };
} // namespace

// The input was raised 6 dB, yet the input peaks equal the untouched copy's magnitude, so input
// metering reads the block before the input gain. The output peaks read the processed block in
// place.
TEST (MeterReadings, PeaksMatchTheBlockAndIgnoreTheInputGain)
{
    PreparedProcessor fixture (44100.0, 512, { { "input", 6.0f } });
    auto& p = fixture.processor;
    auto audio = makeProgramme (2, 512);
    const auto input = audio;
    render (p, audio, 512);

    const auto r = Readings::of (p);
    EXPECT_EQ (r.inL, input.getMagnitude (0, 0, 512));
    EXPECT_EQ (r.inR, input.getMagnitude (1, 0, 512));
    EXPECT_EQ (r.outL, audio.getMagnitude (0, 0, 512));
    EXPECT_EQ (r.outR, audio.getMagnitude (1, 0, 512));
}

TEST (MeterReadings, CorrelationCases)
{
    struct Case
    {
        float left, right, expected;
        const char* what;
    };
    const Case cases[] = {
        { 0.5f, 0.5f, 1.0f, "identical channels" },
        { 0.5f, -0.5f, -1.0f, "opposite channels" },
        { 0.5f, 0.0f, 0.0f, "silent right channel" },
        { 0.0f, 0.5f, 0.0f, "silent left channel" },
    };
    // A fresh processor per case keeps one case's filter and meter state out of the next.
    for (const auto& c : cases)
    {
        // Bypass passes the input unchanged, so the output's correlation is the input's.
        PreparedProcessor fixture (44100.0, 4096, { { "bypass", 1.0f } });
        auto audio = tone (2, 4096, c.left, c.right);
        render (fixture.processor, audio, 4096);
        // The silent-channel cases show that a block with one channel at zero reads exactly 0, not
        // +1 or -1.
        EXPECT_NEAR (fixture.processor.outputCorrelation.load(), c.expected, 1.0e-6f) << c.what;
    }
}

TEST (MeterReadings, OneChannelBufferMirrorsTheLeftReadings)
{
    // Checked with and without bypass. The 2048 samples go through as four 512-sample blocks, and
    // afterwards the right readings must copy the left ones and correlation must read 0.
    for (const auto bypass : { 0.0f, 1.0f })
    {
        PreparedProcessor fixture (44100.0, 512, { { "bypass", bypass } });
        auto audio = makeProgramme (1, 2048);
        render (fixture.processor, audio, 512);
        const auto r = Readings::of (fixture.processor);
        EXPECT_EQ (r.correlation, 0.0f);
        EXPECT_EQ (r.inR, r.inL);
        EXPECT_EQ (r.outR, r.outL);
        EXPECT_GT (r.outL, 0.0f);
    }
}

TEST (MeterReadings, OneChannelBypassMetersTheRightAsTheLeftFromItsFirstBlock)
{
    // On a one-channel buffer the delay line's second channel holds what the active path left
    // there, not the left output: zeros at full mix, stale dry samples once the 4x stage took over.
    struct Case
    {
        std::vector<Settings> activeBlocks;
        const char* what;
    };
    const Case cases[] = {
        { { { { "mix", 100.0f } } }, "base rate at full mix" },
        { { { { "mix", 30.0f } }, { { "oversample", 1.0f } } }, "4x after the base rate" },
    };
    for (const auto& c : cases)
    {
        PreparedProcessor fixture (44100.0, 512);
        auto& p = fixture.processor;
        // The silent bypass block below is only metered through a delayed tail, which needs a
        // latency of at least one sample.
        ASSERT_GE (p.latencySamples, 1);
        // Each settings entry is applied before its own block. The second case therefore renders
        // one block at 30% mix and then one block with oversampling on.
        for (const auto& settings : c.activeBlocks)
        {
            apply (p, settings);
            auto audio = makeProgramme (1, 512);
            render (p, audio, 512);
        }

        // A silent block, so the only output is what the delay line still held for the left channel.
        apply (p, { { "bypass", 1.0f } });
        juce::AudioBuffer<float> silence (1, 512);
        silence.clear();
        render (p, silence, 512);
        const auto r = Readings::of (p);
        EXPECT_GT (r.outL, 0.0f) << c.what;
        // The left peak equals the rendered silence's own magnitude, and the right reading copies
        // it rather than the stale second channel of the delay line.
        EXPECT_EQ (r.outL, silence.getMagnitude (0, 0, 512)) << c.what;
        EXPECT_EQ (r.outR, r.outL) << c.what;
    }
}

TEST (MeterReadings, GainReductionDecaysWithTheBlockLength)
{
    PreparedProcessor fixture (44100.0, 4410, squeezeBass);
    auto& p = fixture.processor;
    auto loud = tone (2, 4410, 0.9f, 0.9f);
    // The block holds 4410 samples, 0.1 s at 44100 Hz. The expected factor exp(-5/9) equals
    // exp(-0.1/0.18), so the decay over the whole block is checked in one comparison.
    render (p, loud, 4410);
    const auto held = p.bassGainReductionDb.load();
    // Asserted rather than expected, because without real gain reduction the decay check below
    // would compare zeros.
    ASSERT_GT (held, 1.0f);

    // Without an amount the compressor adds nothing new, so the reading only decays.
    apply (p, { { "basscomp", 0.0f } });
    auto next = tone (2, 4410, 0.9f, 0.9f);
    render (p, next, 4410);
    EXPECT_FLOAT_EQ (p.bassGainReductionDb.load(), held * (float) std::exp (-5.0 / 9.0));
}

TEST (MeterReadings, BypassDropsTheGainReductionAtOnceButKeepsMetering)
{
    PreparedProcessor fixture (44100.0, 1024, squeezeBass);
    auto& p = fixture.processor;
    auto loud = tone (2, 1024, 0.9f, 0.9f);
    render (p, loud, 1024);
    ASSERT_GT (p.bassGainReductionDb.load(), 1.0f);

    // After bypass, gain reduction must drop to exactly 0 within one block, while the 0.3-gain
    // tone still gives an input peak near 0.3 and a nonzero output.
    apply (p, { { "bypass", 1.0f } });
    auto next = tone (2, 1024, 0.3f, 0.3f);
    render (p, next, 1024);
    const auto r = Readings::of (p);
    EXPECT_EQ (r.gainReduction, 0.0f);
    EXPECT_NEAR (r.inL, 0.3f, 1.0e-3f);
    EXPECT_GT (r.outL, 0.0f);
}

TEST (MeterReadings, EmptyBlocksOnlyResetTheGainReduction)
{
    PreparedProcessor fixture (44100.0, 1024, squeezeBass);
    auto& p = fixture.processor;
    auto loud = tone (2, 1024, 0.9f, 0.9f);
    render (p, loud, 1024);
    const auto before = Readings::of (p);
    const auto channelsBefore = p.channels[0];
    ASSERT_GT (before.gainReduction, 1.0f);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> noSamples (2, 0);
    juce::AudioBuffer<float> noChannels (0, 64);
    for (auto* empty : { &noSamples, &noChannels })
    {
        // Restored before each empty block, so the second empty block also has a reading to reset.
        p.bassGainReductionDb.store (before.gainReduction);
        p.processBlock (*empty, midi);
        const auto after = Readings::of (p);
        EXPECT_EQ (after.gainReduction, 0.0f);
        EXPECT_EQ (after.inL, before.inL);
        EXPECT_EQ (after.outR, before.outR);
        EXPECT_EQ (after.correlation, before.correlation);
        // The first channel's whole state is compared byte for byte, so no filter or envelope
        // field may move on an empty block.
        EXPECT_EQ (std::memcmp (&p.channels[0], &channelsBefore, sizeof (channelsBefore)), 0);
    }
}

// With solo on and the mono-bass frequency at 120 Hz, the two channels must match sample for
// sample and correlation must read 1.
TEST (MonoMakerSolo, BothChannelsCarryTheLowPassedMonoSum)
{
    PreparedProcessor fixture (44100.0, 512, { { "monobassolo", 1.0f }, { "monobass", 120.0f } });
    auto& p = fixture.processor;
    auto audio = makeProgramme (2, 8192);
    render (p, audio, 512);

    for (int i = 0; i < audio.getNumSamples(); ++i)
        ASSERT_EQ (audio.getSample (0, i), audio.getSample (1, i));
    const auto r = Readings::of (p);
    EXPECT_EQ (r.outL, r.outR);
    EXPECT_NEAR (r.correlation, 1.0f, 1.0e-6f);
    // The output peak matches only the last 512-sample block, from 8192 - 512 onward, so the meter
    // reflects the final block and not the whole render.
    EXPECT_EQ (r.outL, audio.getMagnitude (0, 8192 - 512, 512));

    // The 1.25 kHz and noise content is gone; the 60 Hz tone stays.
    const auto lows = audio.getRMSLevel (0, 4096, 4096);
    EXPECT_GT (lows, 0.05f);
    // makeProgramme only sets the buffer's shape here, since every sample is overwritten by a 3
    // kHz sine. The sine goes through the same processor, which keeps its filter state from the
    // render above.
    auto high = makeProgramme (2, 8192);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 8192; ++i)
            high.setSample (ch, i, 0.3f * (float) std::sin (mv::twoPi * 3000.0 * i / 44100.0));
    render (p, high, 512);
    EXPECT_LT (high.getRMSLevel (0, 4096, 4096), 0.001f);
}

TEST (MonoMakerSolo, FilterRunsWhileOffSoSwitchingOnStartsSettled)
{
    PreparedProcessor off (44100.0, 512);
    PreparedProcessor on (44100.0, 512, { { "monobassolo", 1.0f } });
    auto a = makeProgramme (2, 4096);
    auto b = a;
    render (off.processor, a, 512);
    render (on.processor, b, 512);
    // Equal solo filter states in an off instance and an on instance show the filter runs the same
    // either way, and a nonzero z1 shows it ran at all.
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_EQ (off.processor.soloLowPass[k].z1, on.processor.soloLowPass[k].z1);
        EXPECT_EQ (off.processor.soloLowPass[k].z2, on.processor.soloLowPass[k].z2);
        EXPECT_NE (off.processor.soloLowPass[k].z1, 0.0);
    }
}

TEST (MonoMakerSolo, HasNoEffectInBypass)
{
    PreparedProcessor fixture (44100.0, 512, { { "monobassolo", 1.0f }, { "bypass", 1.0f } });
    const auto latency = fixture.processor.latencySamples;
    const auto input = makeProgramme (2, 2048);
    auto output = input;
    render (fixture.processor, output, 512);
    // Bypass output is the input delayed by latencySamples, so the first latency samples are
    // skipped.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = latency; i < 2048; ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i - latency));
}

TEST (MonoBuffer, RunsOnlyTheFirstChannelAndIgnoresTheStereoControls)
{
    PreparedProcessor narrow (44100.0, 256, { { "width", 0.0f }, { "monobasson", 0.0f } });
    PreparedProcessor wide (44100.0, 256, { { "width", 100.0f }, { "monobasson", 1.0f } });
    auto a = makeProgramme (1, 3000);
    auto b = a;
    render (narrow.processor, a, 256);
    render (wide.processor, b, 256);
    // Opposite width and mono-maker settings give identical one-channel output, so neither control
    // reaches a mono buffer.
    EXPECT_TRUE (identical (a, b));

    const mv::ChannelState untouched {};
    // The second channel's state must stay byte for byte equal to a default-constructed one, and
    // the side low-pass must never move.
    EXPECT_EQ (std::memcmp (&wide.processor.channels[1], &untouched, sizeof (untouched)), 0);
    EXPECT_EQ (wide.processor.sideLowPass.state, 0.0);
}
