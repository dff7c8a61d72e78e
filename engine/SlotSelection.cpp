// Switching the active A/B slot. Kept apart from AbSlots.cpp until the full slot handling lands there.
#include "engine/PluginProcessor.h"
#include "engine/ParameterLayout.h"

void PelvoTirelAudioProcessor::selectSlot (int slot)
{
    const auto target = juce::jlimit (0, 1, slot);
    const auto current = activeSlot.load();

    captureSlot (current);

    // A slot that never held values is seeded from the live ones, so switching to it changes nothing.
    if (! slotValid[target])
    {
        std::copy (std::begin (slotValues[current]), std::end (slotValues[current]), std::begin (slotValues[target]));
        slotValid[target] = true;
    }

    activeSlot.exchange (target);

    if (target == current)
        return;

    for (int i = 0; i < mv::numSlotParameters; ++i)
        mv::setRawParameter (apvts, mv::slotParameterIds[(size_t) i], slotValues[target][i]);
}
