/*
 * Tests the processor's two-slot store. slotParameterIds fixes the order, slotValues[slot] keeps
 * one stored raw value per id in that order, slotValid marks slots that have been seeded, and
 * activeSlot names the current slot. Each test builds its own processor, sets raw values with
 * setRaw, and calls selectSlot or captureSlot. It then compares the live values, read in slot
 * order, with the stored arrays. ParameterChangeCounter records which parameters the host was
 * notified about.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "unit/EngineStateSnapshot.h"

using testing_support::ParameterChangeCounter;
using testing_support::raw;
using testing_support::setRaw;

namespace
{
// A parameter id paired with a raw value in that parameter's own units.
struct SlotValue
{
    const char* id;
    float value;
};

// Legal, non-default values for all 20 slot parameters, switches and the choice included.
const SlotValue settingsA[] = {
    { "input", -3.5f }, { "drive", 12.25f }, { "bassamount", 40.0f }, { "basscomp", 33.0f },
    { "clarityfreq", 0.81f }, { "clarity", 55.5f }, { "midfocus", 20.0f }, { "airfreq", 12000.0f },
    { "air", 44.0f }, { "width", 70.0f }, { "harmonicsmode", 1.0f }, { "harmonicsamount", 9.0f },
    { "monobass", 180.0f }, { "monobasson", 1.0f }, { "monobassolo", 1.0f }, { "output", -6.0f },
    { "mix", 80.0f }, { "outputdrive", 25.0f }, { "ceiling", -1.5f }, { "oversample", 1.0f },
};

// Reads the live raw values in slot order, so the result lines up index for index with storedSlot.
std::vector<float> liveSlotValues (const PelvoTirelAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* id : mv::slotParameterIds)
        values.push_back (raw (processor, id));
    return values;
}

// Copies the stored array of the given slot; slot indexes slotValues directly, so it must be 0 or
// 1.
std::vector<float> storedSlot (const PelvoTirelAudioProcessor& processor, int slot)
{
    return { std::begin (processor.slotValues[slot]), std::end (processor.slotValues[slot]) };
}
} // namespace

TEST (AbSlots, SlotOrderPutsWidthAfterAirAndLeavesOutBypass)
{
    const char* expected[] = { "input", "drive", "bassamount", "basscomp", "clarityfreq", "clarity", "midfocus",
                               "airfreq", "air", "width", "harmonicsmode", "harmonicsamount", "monobass", "monobasson",
                               "monobassolo", "output", "mix", "outputdrive", "ceiling", "oversample" };
    // The sizes are checked first so the loop never reads past either array.
    ASSERT_EQ (mv::slotParameterIds.size(), std::size (expected));
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_STREQ (mv::slotParameterIds[i], expected[i]) << i;
}

TEST (AbSlots, GetParameterValueReadsRawValuesAndUnknownIdsAsZero)
{
    PelvoTirelAudioProcessor processor;
    EXPECT_FLOAT_EQ (processor.getParameterValue ("airfreq"), 9500.0f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("mix"), 100.0f);
    setRaw (processor, "output", -7.25f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("output"), -7.25f);
    // An unknown id gives 0 instead of failing.
    EXPECT_EQ (processor.getParameterValue ("nosuchparameter"), 0.0f);
}

TEST (AbSlots, SelectingTheActiveSlotOnlyStoresTheLiveValues)
{
    PelvoTirelAudioProcessor processor;
    for (const auto& s : settingsA)
        setRaw (processor, s.id, s.value);
    const auto slotBBefore = storedSlot (processor, 1);

    ParameterChangeCounter counter (processor);
    // A fresh processor is already on slot 0, so selecting it only stores the live values and
    // pushes nothing to the parameters; the counter must stay empty.
    processor.selectSlot (0);

    EXPECT_TRUE (counter.changedIndices.empty()) << "the host must not be notified";
    EXPECT_EQ (processor.activeSlot.load(), 0);
    EXPECT_EQ (storedSlot (processor, 0), liveSlotValues (processor));
    EXPECT_EQ (storedSlot (processor, 1), slotBBefore);
}

TEST (AbSlots, SwitchingAwayAndBackRestoresEverySlotParameter)
{
    PelvoTirelAudioProcessor processor;
    for (const auto& s : settingsA)
        setRaw (processor, s.id, s.value);
    const auto valuesA = liveSlotValues (processor);
    for (const auto& s : settingsA)
        ASSERT_FLOAT_EQ (raw (processor, s.id), s.value) << s.id;

    // Switching first stores the live values into A, then applies B, which still holds the
    // defaults.
    processor.selectSlot (1);
    EXPECT_EQ (processor.activeSlot.load(), 1);
    EXPECT_EQ (storedSlot (processor, 0), valuesA);
    for (size_t i = 0; i < mv::slotParameterIds.size(); ++i)
    {
        auto* parameter = processor.apvts.getParameter (mv::slotParameterIds[i]);
        EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue()) << mv::slotParameterIds[i];
    }

    setRaw (processor, "bassamount", -60.0f);
    setRaw (processor, "oversample", 1.0f);
    const auto valuesB = liveSlotValues (processor);

    // Going back stores B's live values into slot 1 before it applies A.
    processor.selectSlot (0);
    EXPECT_EQ (processor.activeSlot.load(), 0);
    EXPECT_EQ (liveSlotValues (processor), valuesA);
    EXPECT_EQ (storedSlot (processor, 1), valuesB);

    processor.selectSlot (1);
    EXPECT_EQ (liveSlotValues (processor), valuesB);
}

TEST (AbSlots, BypassStaysWhileSoloAndOversamplingFollowTheSlot)
{
    PelvoTirelAudioProcessor processor;
    setRaw (processor, "monobassolo", 1.0f);
    setRaw (processor, "oversample", 1.0f);
    // This stores solo on and oversampling on into A. Bypass is set only while B is active.
    processor.selectSlot (1); // B still holds the defaults
    setRaw (processor, "bypass", 1.0f);

    // Solo and oversampling come back from A. Bypass keeps its live value 1 because it is not a
    // slot parameter.
    processor.selectSlot (0);
    EXPECT_EQ (raw (processor, "monobassolo"), 1.0f);
    EXPECT_EQ (raw (processor, "oversample"), 1.0f);
    EXPECT_EQ (raw (processor, "bypass"), 1.0f);

    setRaw (processor, "bypass", 0.0f);
    processor.selectSlot (1);
    EXPECT_EQ (raw (processor, "monobassolo"), 0.0f);
    EXPECT_EQ (raw (processor, "oversample"), 0.0f);
    EXPECT_EQ (raw (processor, "bypass"), 0.0f);
}

TEST (AbSlots, OutOfRangeIndicesAreClamped)
{
    struct Case
    {
        int index, expectedActive;
    };
    // Any index above 1 clamps to 1 and any index below 0 clamps to 0, including the int extremes.
    // A holds drive 42 and B is live with drive 7. Reselecting 1 keeps 7; choosing 0 stores 7 into
    // B and brings back 42.
    for (const auto c : { Case { 5, 1 }, Case { -3, 0 }, Case { 1, 1 }, Case { 0, 0 }, Case { INT_MAX, 1 }, Case { INT_MIN, 0 } })
    {
        PelvoTirelAudioProcessor processor;
        setRaw (processor, "drive", 42.0f);
        processor.selectSlot (1);
        setRaw (processor, "drive", 7.0f);

        processor.selectSlot (c.index);
        EXPECT_EQ (processor.activeSlot.load(), c.expectedActive) << c.index;
        EXPECT_FLOAT_EQ (raw (processor, "drive"), c.expectedActive == 0 ? 42.0f : 7.0f) << c.index;

        // captureSlot clamps the same way.
        setRaw (processor, "drive", 3.0f);
        processor.captureSlot (c.index);
        // Index 1 in the slot array is "drive", following the slot order.
        EXPECT_FLOAT_EQ (processor.slotValues[c.expectedActive][1], 3.0f) << c.index;
    }
}

TEST (AbSlots, ApplyingSnapsAndLimitsOffGridStoredValues)
{
    struct Case
    {
        const char* id;
        float stored, expected;
    };
    // Stored values are limited to the parameter's range and then snapped to its nearest step. For
    // example, ceiling -5.26 with a 0.1 dB step becomes -5.3, input 100 becomes the maximum of 6,
    // and an infinite width becomes 100.
    const Case cases[] = {
        { "input", 100.0f, 6.0f },          // above range
        { "output", -1000.0f, -24.0f },     // below range
        { "airfreq", 9500.4f, 9500.0f },    // step 1 Hz
        { "monobass", 99.6f, 100.0f },      // step 1 Hz
        { "ceiling", -0.04f, 0.0f },        // step 0.1 dB
        { "ceiling", -5.26f, -5.3f },
        { "clarityfreq", 0.537f, 0.54f },   // step 0.01
        { "harmonicsmode", 0.7f, 1.0f },    // choice index
        { "harmonicsmode", 0.2f, 0.0f },
        { "monobasson", 0.8f, 1.0f },       // switch
        { "oversample", 0.3f, 0.0f },
        { "width", std::numeric_limits<float>::infinity(), 100.0f },
    };

    for (const auto& c : cases)
    {
        PelvoTirelAudioProcessor processor;
        // Finds the slot index of the case's id; the assertion below fails the case if the id is
        // not a slot parameter.
        const auto index = (size_t) std::distance (mv::slotParameterIds.begin(),
                                                   std::find_if (mv::slotParameterIds.begin(), mv::slotParameterIds.end(),
                                                                 [&] (auto* id) { return juce::String (id) == c.id; }));
        ASSERT_LT (index, mv::slotParameterIds.size());
        // Writing straight into slot 1 and then selecting it sends the raw stored value through
        // the apply path.
        processor.slotValues[1][index] = c.stored;
        processor.selectSlot (1);
        EXPECT_NEAR (raw (processor, c.id), c.expected, 1e-4f) << c.id << " stored " << c.stored;
    }
}

TEST (AbSlots, FreshProcessorSwitchChangesNothingButStillNotifiesTheHost)
{
    PelvoTirelAudioProcessor processor;
    const auto before = liveSlotValues (processor);

    ParameterChangeCounter counter (processor);
    // B holds the defaults, which equal the live values, so nothing changes, yet the host receives
    // one notification per slot parameter.
    processor.selectSlot (1);

    EXPECT_EQ (liveSlotValues (processor), before);
    ASSERT_EQ (counter.changedIndices.size(), (size_t) mv::numSlotParameters);

    // Notified in slot order, which is not the layout order: "width" comes right after "air".
    for (size_t i = 0; i < counter.changedIndices.size(); ++i)
    {
        auto* parameter = processor.getParameters()[counter.changedIndices[i]];
        // Each notified index is turned back into its paramID so it can be compared with the slot
        // order.
        EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (parameter)->paramID, mv::slotParameterIds[i]);
    }
}

TEST (AbSlots, AnEmptySlotIsSeededWithTheLiveValues)
{
    PelvoTirelAudioProcessor processor;
    for (const auto& s : settingsA)
        setRaw (processor, s.id, s.value);
    // Slot B is marked unseeded and filled with -1, so any stale value that got applied would show
    // in the checks.
    processor.slotValid[1] = false;
    std::fill (std::begin (processor.slotValues[1]), std::end (processor.slotValues[1]), -1.0f);

    // Selecting an unseeded slot copies the live values into it instead of applying it, so the
    // current settings survive and the slot becomes valid.
    processor.selectSlot (1);
    EXPECT_TRUE (processor.slotValid[1]);
    EXPECT_EQ (storedSlot (processor, 1), liveSlotValues (processor));
    for (const auto& s : settingsA)
        EXPECT_FLOAT_EQ (raw (processor, s.id), s.value) << s.id;
}

TEST (AbSlots, ReselectingAfterAPresetKeepsTheOtherSlot)
{
    PelvoTirelAudioProcessor processor;
    // Clarity 64 is captured into A, B is seeded with the same live values, and then A is active
    // again.
    setRaw (processor, "clarity", 64.0f);
    processor.selectSlot (1);
    processor.selectSlot (0);
    const auto slotB = storedSlot (processor, 1);

    // A preset sets its values and then reselects the active slot.
    for (const auto& s : settingsA)
        setRaw (processor, s.id, s.value);
    // Reselecting the active slot captures the new live values into A only.
    processor.selectSlot (processor.activeSlot.load());

    EXPECT_EQ (storedSlot (processor, 0), liveSlotValues (processor));
    EXPECT_EQ (storedSlot (processor, 1), slotB);
}
