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

void PelvoTirelAudioProcessor::captureSlot (int slot)
{
    slot = juce::jlimit (0, 1, slot);
    for (int i = 0; i < mv::numSlotParameters; ++i)
        slotValues[slot][i] = mv::readRawParameter (apvts, mv::slotParameterIds[(size_t) i]);
    slotValid[slot] = true;
}
