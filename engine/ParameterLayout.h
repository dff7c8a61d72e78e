#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace mv
{

using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

/** The 21 host-visible parameters, in the order the host lists them. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** Appends a linear float parameter; note that the default comes before the step. */
void addFloatParameter (ParameterList& list, const juce::String& id, const juce::String& name,
                        float min, float max, float defaultValue, float step);

/** Raw (unnormalised) value of a parameter the tree is known to hold. */
float readRawParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id);

/** Snaps a raw value to the parameter's grid and range and sets it with host notification,
    without a change gesture. Unknown IDs are ignored. */
void setRawParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id, float rawValue);

} // namespace mv
