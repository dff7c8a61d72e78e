/*
 * Pins down the processor's host-facing parameters against the expectedLayout table: order, IDs,
 * names, ranges, steps, defaults and kinds. It also checks how mv::setRawParameter snaps values to
 * the grid, ignores unknown IDs and notifies listeners. Each test builds its own processor, so
 * parameter values never carry across cases.
 */
#include <gtest/gtest.h>

#include "engine/ParameterLayout.h"
#include "engine/PluginProcessor.h"

namespace
{
// One row per parameter, giving the range start, end and grid interval, and the default in plain
// units.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    float min, max, step, defaultValue;
};

// The host-visible layout, in the order the host lists it.
const ExpectedParameter expectedLayout[] = {
    { "input", "Input", -20.0f, 6.0f, 0.01f, 0.0f },
    { "drive", "Harmonics Drive", 0.0f, 100.0f, 0.01f, 0.0f },
    { "bassamount", "Bass Sound", -100.0f, 100.0f, 0.01f, 0.0f },
    { "basscomp", "Bass Comp", 0.0f, 100.0f, 0.01f, 8.0f },
    { "clarityfreq", "Mid-Hi Tune", 0.0f, 1.0f, 0.01f, 0.54f },
    { "clarity", "Process", 0.0f, 100.0f, 0.01f, 20.0f },
    { "midfocus", "Focus Mid", 0.0f, 100.0f, 0.01f, 0.0f },
    { "airfreq", "LC-EQ Frequency", 2000.0f, 20000.0f, 1.0f, 9500.0f },
    { "air", "Intensity", 0.0f, 100.0f, 0.01f, 10.0f },
    { "harmonicsmode", "Harmonics Mode", 0.0f, 1.0f, 1.0f, 0.0f },
    { "harmonicsamount", "Harmonics Amount", 0.0f, 100.0f, 0.01f, 0.0f },
    { "width", "Stereo Expander", 0.0f, 100.0f, 0.01f, 12.0f },
    { "monobass", "Mono Bass Frequency", 20.0f, 250.0f, 1.0f, 100.0f },
    { "monobasson", "Mono Maker", 0.0f, 1.0f, 1.0f, 0.0f },
    { "monobassolo", "Mono Maker Solo", 0.0f, 1.0f, 1.0f, 0.0f },
    { "output", "Output Gain", -24.0f, 24.0f, 0.01f, 0.0f },
    { "mix", "Dry / Wet", 0.0f, 100.0f, 0.01f, 100.0f },
    { "outputdrive", "Output Drive", 0.0f, 100.0f, 0.01f, 0.0f },
    { "ceiling", "Soft Ceiling", -12.0f, 0.0f, 0.1f, 0.0f },
    { "oversample", "High Quality 4x", 0.0f, 1.0f, 1.0f, 0.0f },
    { "bypass", "Bypass", 0.0f, 1.0f, 1.0f, 0.0f },
};

// The four on/off parameters, each of which must be an AudioParameterBool.
const char* const switchIds[] = { "monobasson", "monobassolo", "oversample", "bypass" };
} // namespace

TEST (ParameterLayout, ExposesTheTwentyOneParametersInOrderWithTheirRangesAndDefaults)
{
    PelvoTirelAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // Asserted first, because the loop below indexes expectedLayout by the processor's parameter
    // index.
    ASSERT_EQ (parameters.size(), (int) std::size (expectedLayout));

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = expectedLayout[i];
        SCOPED_TRACE (expected.id);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), expected.id);
        // getName is given 100 characters, which is enough for every expected name to come back
        // whole.
        EXPECT_EQ (ranged->getName (100), expected.name);
        EXPECT_EQ (ranged->getVersionHint(), 1);
        const auto& range = ranged->getNormalisableRange();
        EXPECT_EQ (range.start, expected.min);
        EXPECT_EQ (range.end, expected.max);
        EXPECT_EQ (range.interval, expected.step);
        // Every range must be linear: skew 1 and not symmetric.
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
        // The default is checked two ways: the parameter's normalised default converted back to
        // plain units, and the live value the tree reports before anything is set.
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getDefaultValue()), expected.defaultValue);
        EXPECT_FLOAT_EQ (processor.apvts.getRawParameterValue (expected.id)->load(), expected.defaultValue);
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isMetaParameter());
        EXPECT_TRUE (ranged->getLabel().isEmpty());
    }
}

TEST (ParameterLayout, KindsOfParameters)
{
    PelvoTirelAudioProcessor processor;
    auto* mode = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("harmonicsmode"));
    ASSERT_NE (mode, nullptr);
    EXPECT_EQ (mode->choices, juce::StringArray ({ "Odd", "Even" }));
    EXPECT_EQ (mode->getIndex(), 0);

    for (auto* id : switchIds)
        EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (processor.apvts.getParameter (id)), nullptr) << id;

    int floats = 0;
    for (auto* p : processor.getParameters())
        floats += dynamic_cast<juce::AudioParameterFloat*> (p) != nullptr ? 1 : 0;
    // 21 parameters, less one choice and four switches, leave 16 float parameters.
    EXPECT_EQ (floats, 16);
}

TEST (ParameterLayout, SettingFromCodeSnapsToTheGridAndRange)
{
    struct Case
    {
        const char* id;
        float requested, stored;
    };
    // Worked cases: monobass 99.6 rounds to 100 on its 1 Hz grid, and 300 clamps to 250. input
    // 3.333 snaps to 3.33 on the 0.01 grid, and ceiling -6.04 snaps to -6.0 on the 0.1 grid. The
    // switches round 0.7 up to on and 0.3 down to off.
    const Case cases[] = {
        { "monobass", 99.6f, 100.0f },   { "monobass", 300.0f, 250.0f }, { "airfreq", 1000.0f, 2000.0f },
        { "width", -5.0f, 0.0f },        { "harmonicsmode", 1.0f, 1.0f }, { "monobasson", 0.7f, 1.0f },
        { "oversample", 0.3f, 0.0f },    { "input", 3.333f, 3.33f },     { "ceiling", -6.04f, -6.0f },
    };

    for (const auto& c : cases)
    {
        // A new processor per case, so an earlier snapped value can't hide a later one.
        PelvoTirelAudioProcessor processor;
        mv::setRawParameter (processor.apvts, c.id, c.requested);
        EXPECT_NEAR (mv::readRawParameter (processor.apvts, c.id), c.stored, 1.0e-4f) << c.id << " <- " << c.requested;
    }

    PelvoTirelAudioProcessor processor;
    // A raw value of 1 selects the second choice, Even.
    mv::setRawParameter (processor.apvts, "harmonicsmode", 1.0f);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("harmonicsmode"))->getCurrentChoiceName(), "Even");
}

TEST (ParameterLayout, SettingAnUnknownIdChangesNothing)
{
    PelvoTirelAudioProcessor processor;
    std::vector<float> before;
    for (auto* p : processor.getParameters())
        before.push_back (p->getValue());

    mv::setRawParameter (processor.apvts, "nosuchparameter", 1.0f);
    // The empty ID is tried as well. Afterwards every normalised value must be as it was before.
    mv::setRawParameter (processor.apvts, "", 1.0f);

    for (int i = 0; i < processor.getParameters().size(); ++i)
        EXPECT_EQ (processor.getParameters()[i]->getValue(), before[(size_t) i]);
}

TEST (ParameterLayout, SettingFromCodeNotifiesTheHostWithoutAGesture)
{
    struct Listener : juce::AudioProcessorListener
    {
        // Value-change callbacks are counted separately from gesture begin and end callbacks.
        int changes = 0, gestures = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }
    } listener;

    PelvoTirelAudioProcessor processor;
    processor.addListener (&listener);
    mv::setRawParameter (processor.apvts, "drive", 50.0f);
    processor.removeListener (&listener);
    // One set from code must give exactly one change notification and no gesture.
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (listener.gestures, 0);
}
