/*
 * Checks a freshly constructed processor against its fixed contract: its identity and stub program
 * handling, one stereo input and one stereo output bus, which bus layouts it accepts, the starting
 * contents of both A/B slots and the idle analysis meters, how the slot parameter list relates to
 * the full parameter set, and the plugin entry point. Each test builds its own processor, so no
 * test depends on state left by another.
 */
#include <gtest/gtest.h>

#include "engine/ParameterLayout.h"
#include "engine/PluginProcessor.h"

TEST (Processor, FreshInstanceReportsItsIdentityAndTrivialProperties)
{
    PelvoTirelAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "MARSEL VERANTIC");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    // Renaming the only program and selecting an out-of-range program must both be ignored, so the
    // name stays "Default" and the current program stays 0.
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getProgramName (0), "Default");
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    // These fields are read before any prepareToPlay call, so they must already hold the values
    // set at construction.
    EXPECT_EQ (processor.currentSampleRate, 44100.0);
    EXPECT_EQ (processor.maxBlockSize, 512);
    EXPECT_EQ (processor.latencySamples, 0);
}

TEST (Processor, HasOneStereoInputAndOneStereoOutputBus)
{
    PelvoTirelAudioProcessor processor;
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
}

TEST (Processor, BusLayoutRule)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input, output;
        bool accepted;
    };
    // Only matching mono-to-mono or stereo-to-stereo pairs pass. A disabled side, mismatched
    // widths and layouts of three or more channels are refused. Two discrete channels are also
    // refused, even though that is the same channel count as stereo.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::disabled(), Set::disabled(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::discreteChannels (2), Set::discreteChannels (2), false },
    };

    PelvoTirelAudioProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        // One EXPECT inside the loop covers every case, so the streamed descriptions name the pair
        // that failed.
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

TEST (Processor, StartsWithBothSlotsHoldingTheDefaultsAndIdleAnalysis)
{
    PelvoTirelAudioProcessor processor;
    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_TRUE (processor.slotValid[slot]);
        for (int i = 0; i < mv::numSlotParameters; ++i)
        {
            auto* parameter = processor.apvts.getParameter (mv::slotParameterIds[(size_t) i]);
            ASSERT_NE (parameter, nullptr) << mv::slotParameterIds[(size_t) i];
            // A slot holds plain values, so the parameter's normalised default is converted back
            // before comparing. For example, a normalised default of 0.5 on a linear 0..100 range
            // must appear in the slot as 50.
            EXPECT_EQ (processor.slotValues[slot][i], parameter->convertFrom0to1 (parameter->getDefaultValue()))
                << mv::slotParameterIds[(size_t) i];
        }
    }
    EXPECT_EQ (processor.activeSlot.load(), 0);
    EXPECT_EQ (processor.analysisState.load(), mv::idle);
    // A new processor uses a two-second capture length and has no pending analysis request.
    EXPECT_EQ (processor.analysisDurationSeconds.load(), 2);
    EXPECT_FALSE (processor.analysisRequest.load());
    for (auto* meter : { &processor.outputPeakLeft, &processor.outputPeakRight, &processor.inputPeakLeft,
                         &processor.inputPeakRight, &processor.outputCorrelation, &processor.bassGainReductionDb })
        EXPECT_EQ (meter->load(), 0.0f);
}

TEST (Processor, SlotOrderCoversEveryParameterButBypass)
{
    PelvoTirelAudioProcessor processor;
    juce::StringArray ids;
    for (auto* id : mv::slotParameterIds)
        ids.add (id);
    // Twenty slot parameters plus bypass give the 21 parameters that the entry-point test counts.
    EXPECT_EQ (ids.size(), 20);
    EXPECT_FALSE (ids.contains ("bypass"));
    for (auto* p : processor.getParameters())
    {
        // Each parameter is cast to RangedAudioParameter to read its id. Every parameter except
        // bypass must then appear in the slot order, and bypass must not.
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID();
        EXPECT_EQ (ids.contains (id), id != "bypass") << id;
    }
}

TEST (Processor, BypassParameterIsTheTreesBypassSwitch)
{
    PelvoTirelAudioProcessor processor;
    EXPECT_EQ (processor.getBypassParameter(), processor.apvts.getParameter ("bypass"));
    // Bypass starts switched off, at normalised value 0.
    EXPECT_EQ (processor.getBypassParameter()->getValue(), 0.0f);
}

TEST (Processor, EntryPointCreatesAProcessor)
{
    // createPluginFilter is the factory a host calls; the unique_ptr takes ownership and deletes
    // the processor at the end of the test.
    std::unique_ptr<juce::AudioProcessor> created (createPluginFilter());
    ASSERT_NE (dynamic_cast<PelvoTirelAudioProcessor*> (created.get()), nullptr);
    EXPECT_EQ (created->getParameters().size(), 21);
}
