/*
 * Checks prepareToPlay: how it clamps the sample rate and block size and sizes the four-channel
 * scratch buffer. It also checks that the signal path restarts from silence while meter readings
 * are kept, and that the analysis coefficients follow the rate.
 */
#include "unit/EngineFixture.h"

using namespace enginetest;

TEST (Preparation, ClampsRateAndBlockSize)
{
    struct Case
    {
        double rate;
        int block;
        double expectedRate;
        int expectedBlock;
    };
    // Rates below 1 become 1, including 0.5, and block sizes below 1 become 1. A valid 96 kHz,
    // 2048-sample setup passes through unchanged.
    for (const auto& c : { Case { 0.0, 0, 1.0, 1 }, Case { -44100.0, -5, 1.0, 1 }, Case { 0.5, 1, 1.0, 1 },
                           Case { 96000.0, 2048, 96000.0, 2048 } })
    {
        PelvoTirelAudioProcessor p;
        p.prepareToPlay (c.rate, c.block);
        EXPECT_EQ (p.currentSampleRate, c.expectedRate);
        EXPECT_EQ (p.maxBlockSize, c.expectedBlock);
        EXPECT_EQ (p.scratch.getNumChannels(), 4);
        EXPECT_EQ (p.scratch.getNumSamples(), c.expectedBlock);

        // Processing at the clamped values works, also with blocks far longer than prepared.
        auto audio = makeProgramme (2, 300);
        render (p, audio, 300);
        EXPECT_TRUE (std::isfinite (audio.getSample (0, 299)));
    }
}

TEST (Preparation, ScratchKeepsItsContentOnlyForTheSameSize)
{
    PelvoTirelAudioProcessor p;
    p.prepareToPlay (44100.0, 256);
    p.scratch.setSample (2, 100, 0.25f);

    // A rate change at the same block size keeps the scratch sample, but resizing to 300 samples
    // leaves all four channels at zero.
    p.prepareToPlay (48000.0, 256);
    EXPECT_EQ (p.scratch.getSample (2, 100), 0.25f);

    p.prepareToPlay (48000.0, 300);
    EXPECT_EQ (p.scratch.getNumSamples(), 300);
    for (int ch = 0; ch < 4; ++ch)
        EXPECT_EQ (p.scratch.getMagnitude (ch, 0, 300), 0.0f);
}

TEST (Preparation, StartsTheSignalPathFromSilenceButKeepsTheReadings)
{
    PreparedProcessor fixture (44100.0, 512, allStagesActive);
    auto& p = fixture.processor;
    auto audio = makeProgramme (2, 2048);
    render (p, audio, 512);
    const auto coefficient = p.channels[1].lowPass150.coefficient;
    const auto peak = p.outputPeakLeft.load();
    ASSERT_NE (p.channels[1].lowPass150.state, 0.0);
    p.bassGainReductionDb.store (12.0f);

    // Prepared again at the same rate, so the low-pass coefficient comes back unchanged. Every
    // filter state, envelope and the gain reduction must return to 0, while the output peak is
    // kept.
    p.prepareToPlay (44100.0, 512);
    for (const auto& s : p.channels)
    {
        EXPECT_EQ (s.lowPass150.state, 0.0);
        EXPECT_EQ (s.focusPeak800.z1, 0.0);
        EXPECT_EQ (s.focusPeak800.z2, 0.0);
        EXPECT_EQ (s.mudAllpass.x1, 0.0);
        EXPECT_EQ (s.mudAllpass.y1, 0.0);
        EXPECT_EQ (s.bassEnvelope, 0.0);
        EXPECT_EQ (s.focusEnvelopeHigh, 0.0);
    }
    EXPECT_EQ (p.channels[1].lowPass150.coefficient, coefficient);
    EXPECT_EQ (p.sideLowPass.state, 0.0);
    EXPECT_EQ (p.soloLowPass[1].z2, 0.0);
    EXPECT_EQ (p.bassGainReductionDb.load(), 0.0f);
    EXPECT_EQ (p.outputPeakLeft.load(), peak);

    // A fresh start renders exactly like a new instance.
    PreparedProcessor fresh (44100.0, 512, allStagesActive);
    // A different programme from the warm-up, so matching output can't come from state left over
    // from the earlier render.
    auto a = makeProgramme (2, 2048, 44100.0, 0.5f, 99);
    auto b = a;
    render (p, a, 512);
    render (fresh.processor, b, 512);
    EXPECT_TRUE (identical (a, b));
}

TEST (Preparation, AnalysisCoefficientsFollowTheRate)
{
    PelvoTirelAudioProcessor p;
    p.prepareToPlay (20000.0, 64);
    const double corners[] = { 150.0, 600.0, 3500.0, 9000.0 }; // 10 kHz is limited to 0.45 fs
    // Each coefficient is exp(-2π·fc/fs). At 150 Hz and 20 kHz that is exp(-0.0471), about 0.954.
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ (p.analysisCoefficients[k], std::exp (-mv::twoPi * corners[k] / 20000.0));
}
