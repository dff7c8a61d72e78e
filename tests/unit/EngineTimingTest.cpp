/*
 * Checks the engine's timing: the reported latency, results that do not depend on block size, an
 * exact delay under bypass, sample-exact pass-through with neutral output settings, alignment of
 * the oversampled path, silence and the output ceiling. Processors come from PreparedProcessor,
 * settings from apply, and audio from makeProgramme. The audio is fed through render or
 * processBlock. Output is compared with the input shifted by latencySamples, or with a second
 * processor that was given the same settings.
 */
#include "unit/EngineFixture.h"
#include "support/SignalMatching.h"

using namespace enginetest;

namespace
{
using testsupport::bestLag;

// A stand-alone four-channel oversampler at factor 2^2 = 4, half-band polyphase IIR, maximum
// quality, integer latency. Its latency, rounded, is the figure the processor must report.
int expectedLatency (int blockSize)
{
    juce::dsp::Oversampling<float> reference (4, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    reference.initProcessing ((size_t) blockSize);
    return juce::roundToInt (reference.getLatencyInSamples());
}


// A mix of 0 makes the output fully dry. The output gain, the output drive and the ceiling are all
// left at 0.
const Settings neutralOutput { { "mix", 0.0f }, { "output", 0.0f }, { "outputdrive", 0.0f }, { "ceiling", 0.0f } };
} // namespace

TEST (EngineTiming, LatencyIsTheOversamplersRoundedLatencyInEveryMode)
{
    for (const auto blockSize : { 64, 512 })
    {
        const auto expected = expectedLatency (blockSize);
        // A latency of at least one sample makes the later delay checks test a real shift.
        ASSERT_GE (expected, 1);

        PreparedProcessor fixture (48000.0, blockSize);
        auto& p = fixture.processor;
        EXPECT_EQ (p.latencySamples, expected);
        EXPECT_EQ (p.getLatencySamples(), expected);

        auto audio = makeProgramme (2, 3000, 48000.0);
        // The reported latency must stay the same with oversampling on, off and under bypass,
        // after audio has been processed in each mode.
        for (const Settings& mode : { Settings { { "oversample", 1.0f } }, Settings { { "oversample", 0.0f } },
                                      Settings { { "bypass", 1.0f } } })
        {
            apply (p, mode);
            render (p, audio, blockSize);
            EXPECT_EQ (p.getLatencySamples(), expected);
        }
        p.prepareToPlay (96000.0, blockSize);
        EXPECT_EQ (p.getLatencySamples(), expected); // rate and block size do not change it
    }
}

// One processor takes 1000-sample blocks while the other takes the same audio as pieces of 256,
// 256, 256 and 232, with 1000 = 3 × 256 + 232. Matching bits show that a block longer than the
// prepared 256 gives the same output as consecutive chunks of at most that size.
TEST (EngineTiming, LongBlocksRunAsChunksOfThePreparedSize)
{
    for (const auto oversample : { 0.0f, 1.0f })
    {
        PreparedProcessor whole (44100.0, 256, allStagesActive);
        PreparedProcessor pieces (44100.0, 256, allStagesActive);
        apply (whole.processor, { { "oversample", oversample } });
        apply (pieces.processor, { { "oversample", oversample } });

        auto a = makeProgramme (2, 4000);
        auto b = a;
        render (whole.processor, a, 1000);
        for (int block = 0; block < 4; ++block)
        {
            juce::MidiBuffer midi;
            for (const auto& [start, length] : { std::pair { 0, 256 }, { 256, 256 }, { 512, 256 }, { 768, 232 } })
            {
                // Each view starts at block * 1000 + start, so the pieces cover samples 0 to 3999
                // in the same order as the whole render.
                juce::AudioBuffer<float> view (b.getArrayOfWritePointers(), 2, block * 1000 + start, length);
                pieces.processor.processBlock (view, midi);
            }
        }
        EXPECT_TRUE (identical (a, b)) << "oversample " << oversample;
    }
}

TEST (EngineTiming, BypassDelaysTheInputByExactlyTheLatency)
{
    for (const auto channels : { 1, 2 })
        for (const auto solo : { 0.0f, 1.0f })
        {
            PreparedProcessor fixture (44100.0, 128, allStagesActive);
            apply (fixture.processor, { { "bypass", 1.0f }, { "monobassolo", solo } });
            const auto latency = fixture.processor.latencySamples;

            // At a level of 1.7, peaks go above full scale. An exact match therefore also shows
            // that bypass applies no limiting.
            const auto input = makeProgramme (channels, 2000, 44100.0, 1.7f);
            auto output = input;
            for (const auto blockSize : { 100, 300 }) // shorter and longer than prepared
            {
                output = input;
                PreparedProcessor again (44100.0, 128, allStagesActive);
                apply (again.processor, { { "bypass", 1.0f }, { "monobassolo", solo } });
                render (again.processor, output, blockSize);
                for (int ch = 0; ch < channels; ++ch)
                    for (int i = 0; i < input.getNumSamples(); ++i)
                    {
                        // The first latency samples must be exact zeros. After that, each output
                        // sample must equal the input from latency samples earlier, compared
                        // exactly.
                        const auto expected = i >= latency ? input.getSample (ch, i - latency) : 0.0f;
                        ASSERT_EQ (output.getSample (ch, i), expected) << "channel " << ch << " sample " << i;
                    }
            }
        }
}

TEST (EngineTiming, NeutralBaseRateOutputIsTheDelayedInputSoftLimitedAboveTheKnee)
{
    for (const auto level : { 0.5f, 1.6f })
    {
        PreparedProcessor fixture (44100.0, 256, allStagesActive);
        // With mix at 0, the assertions require the stages set by allStagesActive to leave no
        // trace in the output.
        apply (fixture.processor, neutralOutput);
        apply (fixture.processor, { { "oversample", 0.0f }, { "monobassolo", 0.0f } });
        const auto latency = fixture.processor.latencySamples;

        const auto input = makeProgramme (2, 3000, 44100.0, level);
        auto output = input;
        render (fixture.processor, output, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = latency; i < input.getNumSamples(); ++i)
            {
                const auto x = input.getSample (ch, i - latency);
                const auto y = output.getSample (ch, i);
                // The programme's peak is level × (0.5 + 0.3 + 0.2). At 0.5 every sample is at
                // most 0.5 and must pass unchanged. At 1.6, samples above 0.98 must keep their
                // sign and land in (0.98, 1.0].
                if (std::abs (x) <= 0.98f)
                    ASSERT_EQ (y, x);
                else
                    ASSERT_TRUE (std::abs (y) <= 1.0f && std::abs (y) > 0.98f && y * x > 0.0f) << x << " -> " << y;
            }
    }
}

TEST (EngineTiming, HighQualityDoesNotMoveTheOutputInTime)
{
    for (const auto& settings : { neutralOutput, allStagesActive })
    {
        PreparedProcessor base (48000.0, 512, settings);
        PreparedProcessor hq (48000.0, 512, settings);
        apply (hq.processor, { { "oversample", 1.0f } });

        auto a = makeProgramme (2, 8192, 48000.0, 0.4f);
        auto b = a;
        render (base.processor, a, 512);
        render (hq.processor, b, 512);
        // bestLag searches shifts of up to 12 samples. A result of 0 means the oversampled path
        // lines up with the base-rate path.
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (bestLag (a, b, ch, 12), 0) << "channel " << ch;
    }
}

TEST (EngineTiming, SilenceInGivesSilenceOut)
{
    for (const auto oversample : { 0.0f, 1.0f })
    {
        PreparedProcessor fixture (44100.0, 256, allStagesActive);
        apply (fixture.processor, { { "oversample", oversample } });
        juce::AudioBuffer<float> silence (2, 2048);
        silence.clear();
        // Every output sample must be exactly zero, with all stages active and in both modes.
        render (fixture.processor, silence, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < silence.getNumSamples(); ++i)
                ASSERT_EQ (silence.getSample (ch, i), 0.0f);
    }
}

TEST (EngineTiming, CeilingHoldsInBothModes)
{
    for (const auto oversample : { 0.0f, 1.0f })
    {
        PreparedProcessor fixture (44100.0, 256, allStagesActive);
        // A gain of +24 dB drives the full-level programme far past the ceiling. The peak must be
        // at most 10^(-6/20) ≈ 0.501 and above 98 % of that, about 0.491.
        apply (fixture.processor, { { "oversample", oversample }, { "output", 24.0f }, { "ceiling", -6.0f } });
        auto audio = makeProgramme (2, 4096, 44100.0, 1.0f);
        render (fixture.processor, audio, 256);
        EXPECT_LE (audio.getMagnitude (0, audio.getNumSamples()), mv::decibelsToGain (-6.0f));
        EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.98f * mv::decibelsToGain (-6.0f));
    }
}
