#include "engine/PluginProcessor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
const juce::Identifier durationProperty ("aiAnalysisDurationSeconds");
const juce::Identifier slotsType ("PELVO_AB");
const juce::Identifier activeSlotProperty ("activeSlot");
const juce::Identifier slotTypes[2] { "SlotA", "SlotB" };
const juce::Identifier parameterType ("PARAM");
const juce::Identifier parameterValueProperty ("value");

constexpr int defaultDurationSeconds = 2;

/** A stored slot value as a float; NaN counts as a missing value, anything beyond float range is limited. */
float readSlotValue (const juce::ValueTree& slot, const char* parameterId)
{
    const auto value = (double) slot.getProperty (juce::Identifier (parameterId), 0.0);
    if (std::isnan (value))
        return 0.0f;
    return (float) juce::jlimit ((double) -FLT_MAX, (double) FLT_MAX, value);
}

/** A parameter child whose value reads as NaN would put NaN into the audio path; without the value
    the parameter tree falls back to the parameter's default instead. */
void dropUnreadableParameterValues (juce::ValueTree& tree)
{
    for (auto child : tree)
        if (child.hasType (parameterType) && child.hasProperty (parameterValueProperty)
            && std::isnan ((double) child.getProperty (parameterValueProperty)))
            child.removeProperty (parameterValueProperty, nullptr);
}
/** The parameter tree would reset a parameter that has no child in the new state to its default;
    a blob that lacks a parameter is meant to leave it as it is, so it gets a child with its current value. */
void keepParametersTheBlobLacks (juce::ValueTree& tree, const PelvoTirelAudioProcessor& processor)
{
    const juce::Identifier idProperty ("id");
    for (auto* parameter : processor.getParameters())
    {
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto hasChild = std::any_of (tree.begin(), tree.end(), [&] (const juce::ValueTree& child) {
            return child.getProperty (idProperty).toString() == ranged->paramID;
        });
        if (hasChild)
            continue;

        juce::ValueTree child (parameterType);
        child.setProperty (idProperty, ranged->paramID, nullptr);
        child.setProperty (parameterValueProperty, processor.getParameterValue (ranged->paramID), nullptr);
        tree.appendChild (child, nullptr);
    }
}
} // namespace

void PelvoTirelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The saved active slot must match the saved parameter values.
    captureSlot (activeSlot.load());

    auto tree = apvts.copyState();
    tree.setProperty (durationProperty, analysisDurationSeconds.load (std::memory_order_relaxed), nullptr);

    juce::ValueTree slots (slotsType);
    slots.setProperty (activeSlotProperty, activeSlot.load(), nullptr);

    for (int s = 0; s < 2; ++s)
    {
        juce::ValueTree slot (slotTypes[s]);
        for (int i = 0; i < mv::numSlotParameters; ++i)
            slot.setProperty (juce::Identifier (mv::slotParameterIds[(size_t) i]), (double) slotValues[s][i], nullptr);
        slots.appendChild (slot, nullptr);
    }

    tree.appendChild (slots, nullptr);

    if (auto xml = tree.createXml())
        copyXmlToBinary (*xml, destData);
}

void PelvoTirelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return;

    // The text decoder may look a few bytes past a multi-byte character cut off at the end of the
    // blob, so it reads from a copy with zeros behind it rather than from the host's buffer.
    juce::MemoryBlock padded ((size_t) sizeInBytes + 4, true);
    padded.copyFrom (data, 0, (size_t) sizeInBytes);

    const auto xml = getXmlFromBinary (padded.getData(), sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType().toString()))
        return;

    auto tree = juce::ValueTree::fromXml (*xml);

    setAnalysisDuration ((int) tree.getProperty (durationProperty, defaultDurationSeconds));
    tree.removeProperty (durationProperty, nullptr);

    slotValid[0] = slotValid[1] = false;
    int active = 0;

    if (auto slots = tree.getChildWithName (slotsType); slots.isValid())
    {
        active = juce::jlimit (0, 1, (int) slots.getProperty (activeSlotProperty, 0));

        for (int s = 0; s < 2; ++s)
        {
            const auto slot = slots.getChildWithName (slotTypes[s]);
            if (! slot.isValid())
                continue;

            for (int i = 0; i < mv::numSlotParameters; ++i)
                slotValues[s][i] = readSlotValue (slot, mv::slotParameterIds[(size_t) i]);
            slotValid[s] = true;
        }

        tree.removeChild (slots, nullptr);
    }

    dropUnreadableParameterValues (tree);
    keepParametersTheBlobLacks (tree, *this);
    apvts.replaceState (tree);

    activeSlot.exchange (active);

    // A slot the blob lacked follows the restored parameters.
    if (! slotValid[active])
        captureSlot (active);

    const int other = 1 - active;
    if (! slotValid[other])
    {
        std::copy (std::begin (slotValues[active]), std::end (slotValues[active]), std::begin (slotValues[other]));
        slotValid[other] = true;
    }
}
