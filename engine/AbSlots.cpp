#include "engine/PluginProcessor.h"
#include "engine/ParameterLayout.h"

namespace mv
{
const std::array<const char*, numSlotParameters> slotParameterIds {
    "input", "drive", "bassamount", "basscomp", "clarityfreq", "clarity", "midfocus",
    "airfreq", "air", "width", "harmonicsmode", "harmonicsamount", "monobass", "monobasson",
    "monobassolo", "output", "mix", "outputdrive", "ceiling", "oversample"
};
} // namespace mv

float PelvoTirelAudioProcessor::getParameterValue (const juce::String& parameterId) const
{
    // Every ID we ask for exists; an unknown one reads as 0 rather than crashing.
    if (auto* raw = apvts.getRawParameterValue (parameterId))
        return raw->load();
    return 0.0f;
}

void PelvoTirelAudioProcessor::captureSlot (int slot)
{
    slot = juce::jlimit (0, 1, slot);
    for (int i = 0; i < mv::numSlotParameters; ++i)
        slotValues[slot][i] = getParameterValue (mv::slotParameterIds[(size_t) i]);
    slotValid[slot] = true;
}

void PelvoTirelAudioProcessor::applySlot (int slot)
{
    slot = juce::jlimit (0, 1, slot);
    for (int i = 0; i < mv::numSlotParameters; ++i)
        mv::setRawParameter (apvts, mv::slotParameterIds[(size_t) i], slotValues[slot][i]);
}

void PelvoTirelAudioProcessor::selectSlot (int slot)
{
    const int target = juce::jlimit (0, 1, slot);
    const int current = activeSlot.load();

    // The slot we leave keeps what the user was hearing.
    captureSlot (current);

    // A never-filled slot starts as a copy, so switching to it changes nothing audible.
    if (! slotValid[target])
    {
        std::copy (std::begin (slotValues[current]), std::end (slotValues[current]), std::begin (slotValues[target]));
        slotValid[target] = true;
    }

    activeSlot.exchange (target);

    if (target != current)
        applySlot (target);
}
