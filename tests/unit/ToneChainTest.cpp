/*
 * Tests the per-channel tone chain, the stereo stage and the output stage by calling the mv
 * functions one sample at a time, outside block processing. Chain applies settings to a processor,
 * reads its parameters into block values and then computes coefficients from those values. Any
 * later parameter change must repeat the read and the compute, in that order, before stepping.
 * Every test reads channel 0 of one shared programme and checks outputs exactly or within a
 * tolerance, or inspects filter fields after stepping.
 */
#include "unit/EngineFixture.h"

#include "engine/StereoOutputStage.h"
#include "engine/ToneChain.h"

using namespace enginetest;

namespace
{
/** One channel's chain, driven directly with the block values of a processor's parameters. */
struct Chain
{
    // Order matters: settings go in first, values are read at fs, and coefficients come from those
    // values rather than from the processor.
    explicit Chain (const Settings& settings, double fs = 44100.0) : sampleRate (fs)
    {
        apply (processor, settings);
        values = mv::readBlockValues (processor.parameterPointers, fs);
        mv::computeChannelCoefficients (state, values, fs);
    }

    // The gain-reduction field is handed to every step so the chain can record the block's largest
    // reduction; the tests read it after a run, starting from 0.
    float step (float x) { return mv::channelStep (state, values, x, blockMaxGainReductionDb); }

    PelvoTirelAudioProcessor processor;
    double sampleRate;
    mv::BlockValues values;
    mv::ChannelState state;
    float blockMaxGainReductionDb = 0.0f;
};

// Built once and only read afterwards; each test takes its samples from channel 0.
const auto programme = makeProgramme (1, 8192, 44100.0, 0.8f);
} // namespace

// Exact equality: with clarity, midfocus and air at zero, the chain must be a bit-exact identity
// whatever the input gain, bass and clarity-frequency settings.
TEST (ToneChain, WithoutProcessFocusAndIntensityTheRawSampleComesBack)
{
    const Settings cases[] = {
        { { "input", 0.0f }, { "bassamount", 0.0f }, { "basscomp", 0.0f } },
        { { "input", 6.0f }, { "bassamount", 100.0f }, { "basscomp", 100.0f } },
        { { "input", -20.0f }, { "bassamount", -100.0f }, { "basscomp", 50.0f } },
        { { "input", 3.0f }, { "bassamount", 45.0f }, { "basscomp", 34.0f }, { "clarityfreq", 0.0f } },
    };
    for (const auto& settings : cases)
    {
        Chain chain (settings);
        // Without re-reading the values and recomputing the coefficients, the chain would keep the
        // constructor's clarity, midfocus and air.
        apply (chain.processor, { { "clarity", 0.0f }, { "midfocus", 0.0f }, { "air", 0.0f } });
        chain.values = mv::readBlockValues (chain.processor.parameterPointers, chain.sampleRate);
        mv::computeChannelCoefficients (chain.state, chain.values, chain.sampleRate);

        for (int i = 0; i < programme.getNumSamples(); ++i)
        {
            const auto x = programme.getSample (0, i);
            ASSERT_EQ (chain.step (x), x) << "sample " << i;
        }
    }
}

TEST (ToneChain, FlatBassSoundGivesNoBassDeltaWhileTheDetectorStillReacts)
{
    // The flat tilt (p - q) + q equals p up to single-precision rounding, so what the compressor
    // scales is a rounding residue at most.
    Chain gentle ({ { "bassamount", 0.0f }, { "basscomp", 0.0f } });
    Chain squeezed ({ { "bassamount", 0.0f }, { "basscomp", 100.0f } });
    for (int i = 0; i < programme.getNumSamples(); ++i)
    {
        const auto x = programme.getSample (0, i);
        ASSERT_NEAR (gentle.step (x), squeezed.step (x), 1.0e-7f) << "sample " << i;
    }
    EXPECT_EQ (gentle.blockMaxGainReductionDb, 0.0f); // amount 0: the compressor does nothing
    // Full bass compression on the 0.8-level programme must show more than 1 dB of reduction, and
    // the reported figure stays within 60 dB.
    EXPECT_GT (squeezed.blockMaxGainReductionDb, 1.0f);
    EXPECT_LE (squeezed.blockMaxGainReductionDb, 60.0f);
}

// The summed absolute difference over 8192 samples must exceed 1.0, which is an average of more
// than about 1.2e-4 per sample.
TEST (ToneChain, BassSoundTiltsTheLowEndOnlyWithProcess)
{
    Chain flat ({ { "bassamount", 0.0f }, { "basscomp", 0.0f } });
    Chain tilted ({ { "bassamount", 100.0f }, { "basscomp", 0.0f } });
    double difference = 0.0;
    for (int i = 0; i < programme.getNumSamples(); ++i)
    {
        const auto x = programme.getSample (0, i);
        difference += std::abs (tilted.step (x) - flat.step (x));
    }
    EXPECT_GT (difference, 1.0);
}

// With a zero coefficient the allpass acts as a one-sample delay, so its output memory y1 holds
// the previous sample's input x1.
TEST (ToneChain, ClarityAllpassYieldsThePreviousDelta)
{
    Chain chain ({ { "air", 100.0f } });
    double previousDelta = 0.0;
    for (int i = 0; i < 64; ++i)
    {
        chain.step (programme.getSample (0, i));
        EXPECT_EQ (chain.state.clarityAllpass.coefficient, 0.0);
        EXPECT_EQ (chain.state.clarityAllpass.y1, previousDelta);
        previousDelta = chain.state.clarityAllpass.x1; // this sample's delta
    }
}

// Exact equality with -0.05 - 0.75 after 4096 loud samples means the mud depth must have reached
// its upper limit by then; 0.06 rad per sample at 44.1 kHz is about 421 Hz.
TEST (ToneChain, MudAllpassCoefficientFollowsTheMudDepth)
{
    Chain chain ({});
    chain.step (0.0f);
    EXPECT_EQ (chain.state.mudAllpass.coefficient, -0.05); // silent: depth 0
    for (int i = 0; i < 4096; ++i)
        chain.step (std::sin ((float) i * 0.06f)); // about 420 Hz at full scale: the mud band is loud
    EXPECT_EQ (chain.state.mudAllpass.coefficient, -0.05 - 0.75);
}

// Clarity frequency 0 gives 22000 * 0.05^0 = 22000 Hz, which is limited to 0.45 * 44100 = 19845
// Hz. A 20 kHz air design is limited to the same value. Clarity 1 gives 22000 * 0.05 = 1100 Hz,
// and 2000 Hz air passes unchanged.
TEST (ToneChain, DesignFrequenciesAreLimitedByTheSampleRate)
{
    struct Case
    {
        float clarityFreq, airFreq;
        double expectedClarityCorner, expectedAirDesign;
        bool cornerFromParameter = false;
    };
    const double fs = 44100.0;
    const Case cases[] = {
        { 0.0f, 20000.0f, 0.45 * fs, 0.45 * fs },
        { 1.0f, 2000.0f, 1100.0, 2000.0 },
        { 0.54f, 9500.0f, 0.0, 9500.0, true }, // the corner of the parameter's snapped value
    };
    // c is a copy, so the snapped case can fill in its expected corner.
    for (auto c : cases)
    {
        Chain chain ({ { "clarityfreq", c.clarityFreq }, { "airfreq", c.airFreq } }, fs);
        if (c.cornerFromParameter)
            c.expectedClarityCorner = 22000.0 * std::pow (0.05, (double) chain.processor.apvts.getRawParameterValue ("clarityfreq")->load());
        EXPECT_DOUBLE_EQ (chain.state.clarityLowPass.coefficient, mv::onePoleCoefficient (c.expectedClarityCorner, fs));

        mv::Biquad expected;
        // The expected section uses the same Q of 0.72 and the block's amplitude, so the b0, a1
        // and a2 fields must match exactly.
        mv::designPeakingSection (expected, c.expectedAirDesign, fs, 0.72, chain.values.airSectionAmplitude);
        EXPECT_EQ (chain.state.airPeak.b0, expected.b0);
        EXPECT_EQ (chain.state.airPeak.a1, expected.a1);
        EXPECT_EQ (chain.state.airPeak.a2, expected.a2);
    }
    // 0.05^0.54 is about 0.1984, and 22000 * 0.1984 is about 4364 Hz.
    EXPECT_NEAR (22000.0 * std::pow (0.05, (double) 0.54f), 4364.0, 1.0);
}

TEST (ToneChain, CoefficientsKeepTheMemories)
{
    Chain chain ({});
    for (int i = 0; i < 100; ++i)
        chain.step (programme.getSample (0, i));
    const auto before = chain.state;
    // Recomputing at a new rate must change only rate-derived coefficients. Filter memories and
    // the signal-driven mud coefficient must survive.
    mv::computeChannelCoefficients (chain.state, chain.values, 96000.0);
    EXPECT_EQ (chain.state.lowPass150.state, before.lowPass150.state);
    EXPECT_EQ (chain.state.airPeak.z1, before.airPeak.z1);
    EXPECT_EQ (chain.state.mudAllpass.coefficient, before.mudAllpass.coefficient);
    // The 150 Hz low-pass coefficient depends on the rate, so it differing shows the recompute
    // took effect.
    EXPECT_NE (chain.state.lowPass150.coefficient, before.lowPass150.coefficient);
}

TEST (StereoStage, NeutralWithoutWidthOrMonoMaker)
{
    PelvoTirelAudioProcessor processor;
    apply (processor, { { "width", 0.0f }, { "monobasson", 0.0f } });
    const auto values = mv::readBlockValues (processor.parameterPointers, 44100.0);
    mv::OnePole side;
    side.coefficient = mv::onePoleCoefficient (100.0, 44100.0);
    for (int i = 0; i < 2000; ++i)
    {
        const auto l0 = programme.getSample (0, i);
        // The scrambled index and the half gain make R differ from L, so there is side content for
        // the stage to leave alone.
        const auto r0 = programme.getSample (0, (i * 7) % 2000) * 0.5f;
        auto l = l0, r = r0;
        mv::stereoStage (l, r, side, values);
        ASSERT_NEAR (l, l0, 1.0e-6f);
        ASSERT_NEAR (r, r0, 1.0e-6f);
    }
}

// Identical channels carry no side signal, so neither width nor the mono maker can split them.
// Only the expander's harmonic term, scaled by 0.025, is added to both.
TEST (StereoStage, IdenticalChannelsStayIdenticalWithOnlyTheExpanderHarmonics)
{
    for (const auto monoMaker : { 0.0f, 1.0f })
    {
        PelvoTirelAudioProcessor processor;
        apply (processor, { { "width", 100.0f }, { "monobasson", monoMaker } });
        const auto values = mv::readBlockValues (processor.parameterPointers, 44100.0);
        mv::OnePole side;
        side.coefficient = mv::onePoleCoefficient (100.0, 44100.0);
        for (int i = 0; i < 2000; ++i)
        {
            const auto x = programme.getSample (0, i);
            auto l = x, r = x;
            mv::stereoStage (l, r, side, values);
            ASSERT_EQ (l, r);
            ASSERT_EQ (l, x + (mv::harmonicShaper (x, 0.4f, false) - x) * 0.025f);
        }
    }
}

TEST (StereoStage, MonoMakerRemovesOnlyTheLowSide)
{
    PelvoTirelAudioProcessor processor;
    apply (processor, { { "width", 0.0f }, { "monobasson", 1.0f }, { "monobass", 150.0f } });
    const auto values = mv::readBlockValues (processor.parameterPointers, 44100.0);
    mv::OnePole side;
    side.coefficient = mv::onePoleCoefficient (150.0, 44100.0);

    // Opposite-phase channels are all side: a 40 Hz side tone is mostly removed, a 4 kHz one kept.
    const auto sideLevel = [&] (double frequency)
    {
        double peak = 0.0;
        for (int i = 0; i < 44100; ++i)
        {
            // L = s and R = -s make a pure side signal of amplitude 0.5.
            const auto s = 0.5f * (float) std::sin (mv::twoPi * frequency * i / 44100.0);
            auto l = s, r = -s;
            mv::stereoStage (l, r, side, values);
            // The first half second is skipped so the one-pole filter settles. The side level is
            // then measured as (l - r) / 2.
            if (i > 22050)
                peak = std::max (peak, (double) std::abs (l - r) * 0.5);
        }
        return peak;
    };
    EXPECT_LT (sideLevel (40.0), 0.5 * 0.35);
    EXPECT_GT (sideLevel (4000.0), 0.5 * 0.95);
}

// At mix 0 the wet value 0.7, the drive and the harmonics must have no effect, even for dry values
// beyond ±1.
TEST (OutputStage, DryMixPassesTheDrySampleThroughTheCeiling)
{
    PelvoTirelAudioProcessor processor;
    apply (processor, { { "mix", 0.0f }, { "drive", 80.0f }, { "harmonicsamount", 100.0f } });
    const auto values = mv::readBlockValues (processor.parameterPointers, 44100.0);
    for (const auto d : { -1.5f, -0.5f, 0.0f, 0.25f, 0.98f, 1.2f })
        EXPECT_EQ (mv::outputStageSample (0.7f, d, values), mv::softCeiling (d, 1.0f));
}

TEST (ToneChain, DetectorShortcutsGiveTheFullFormulaBitForBit)
{
    // With span 20 the weight reaches 1 at -22 dB, and with span 30 at -12 dB; below -42 dB it is
    // 0. The shortcut level constants mark these saturation points.
    const auto fullWeight = [] (float level, float floorDb, float span)
    { return juce::jlimit (0.0f, 1.0f, (mv::gainToDecibels (level, floorDb) + 42.0f) / span); };

    for (float dB = -130.0f; dB < 10.0f; dB += 0.00037f)
    {
        const auto level = std::pow (10.0f, dB / 20.0f);
        ASSERT_EQ (mv::detectorWeight (level, -120.0f, 20.0f, mv::levelAboveMinus22Db), fullWeight (level, -120.0f, 20.0f)) << dB;
        ASSERT_EQ (mv::detectorWeight (level, -60.0f, 30.0f, mv::levelAboveMinus12Db), fullWeight (level, -60.0f, 30.0f)) << dB;
    }
    // A zero level maps to the -120 dB floor, and (-120 + 42) / 20 clamps to 0.
    EXPECT_EQ (mv::detectorWeight (0.0, -120.0f, 20.0f, mv::levelAboveMinus22Db), 0.0f);
    // The decibel conversion maps a NaN envelope to its floor, with or without focus depth.
    for (const auto depth : { 0.0f, 0.5f })
        EXPECT_EQ (mv::focusWeight (std::numeric_limits<double>::quiet_NaN(), depth), 0.0f);

    // For each compression amount, every level within 6 dB below the threshold that lies under the
    // knee start must give a gain of exactly 1.
    for (const auto comp : { 0.0f, 8.0f, 50.0f, 100.0f })
    {
        Chain chain ({ { "basscomp", comp } });
        const auto& v = chain.values;
        for (float dB = v.compThresholdDb - 6.0f; dB < v.compThresholdDb; dB += 0.0001f)
        {
            const auto level = std::pow (10.0f, dB / 20.0f);
            const auto full = mv::compressorGain (level, v.compThresholdDb, v.compRatio, v.bassCompAmount);
            if (level < v.compKneeStartLevel)
            {
                ASSERT_EQ (full, 1.0f) << dB;
            }
        }
    }
}
