#include "engine/PluginProcessor.h"
#include "engine/NumberText.h"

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
const juce::Identifier idProperty ("id");

constexpr int defaultDurationSeconds = 2;

/** A stored slot value as a float; NaN counts as a missing value, anything beyond float range is limited. */
float readSlotValue (const juce::ValueTree& slot, const char* parameterId)
{
    const auto value = (double) slot.getProperty (juce::Identifier (parameterId), 0.0);
    if (std::isnan (value))
        return 0.0f;
    return (float) juce::jlimit ((double) -FLT_MAX, (double) FLT_MAX, value);
}

bool namesParameter (const juce::ValueTree& child, const PelvoTirelAudioProcessor& processor)
{
    const auto id = child.getProperty (idProperty).toString();
    return id.isNotEmpty() && processor.apvts.getParameter (id) != nullptr;
}

/** A parameter child whose value reads as NaN would put NaN into the audio path; without the value
    the parameter tree falls back to the parameter's default instead. The tree matches a child to its
    parameter by the child's id alone, whatever its type, so every such child is checked. */
void dropUnreadableParameterValues (juce::ValueTree& tree, const PelvoTirelAudioProcessor& processor)
{
    for (auto child : tree)
        if (namesParameter (child, processor) && child.hasProperty (parameterValueProperty)
            && std::isnan ((double) child.getProperty (parameterValueProperty)))
            child.removeProperty (parameterValueProperty, nullptr);
}
/** For a parameter without a child in the new state, the parameter tree keeps the current value but
    appends a child without a value; the next save would write that child out empty and a restore of it
    would reset the parameter to its default. A blob that lacks a parameter is meant to leave it as it
    is, for good, so it gets a child holding its current value. */
void keepParametersTheBlobLacks (juce::ValueTree& tree, const PelvoTirelAudioProcessor& processor)
{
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
/** Strict UTF-8 check up to the first zero byte. JUCE's XML reader trusts the encoding and steps past
    the end of a text whose last character is cut off, so such a blob is refused before it is parsed;
    text that is not properly encoded is not well-formed XML anyway. */
bool isWellFormedUtf8 (const uint8_t* text, size_t size)
{
    for (size_t i = 0; i < size && text[i] != 0;)
    {
        const auto lead = text[i];
        const int extra = lead < 0x80                  ? 0
                          : (lead >= 0xc2 && lead <= 0xdf) ? 1
                          : (lead >= 0xe0 && lead <= 0xef) ? 2
                          : (lead >= 0xf0 && lead <= 0xf4) ? 3
                                                           : -1;
        if (extra < 0 || i + (size_t) extra >= size)
            return false;

        for (size_t k = 1; k <= (size_t) extra; ++k)
            if ((text[i + k] & 0xc0) != 0x80)
                return false;

        i += (size_t) extra + 1;
    }
    return true;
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

    // The XML is written by juce::var, which formats doubles through the global C++ locale.
    mv::storeNumbersAsText (tree);

    if (auto xml = tree.createXml())
        copyXmlToBinary (*xml, destData);
}

void PelvoTirelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return;

    const auto* bytes = static_cast<const uint8_t*> (data);
    const auto announcedLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (announcedLength > 0 && ! isWellFormedUtf8 (bytes + 8, (size_t) juce::jmin (sizeInBytes - 8, announcedLength)))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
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

    dropUnreadableParameterValues (tree, *this);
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
