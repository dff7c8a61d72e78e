#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>

namespace mv
{
/** The text a knob shows for a raw parameter value, always written in the classic locale. */
juce::String formatValue (const juce::String& paramID, double value);

/** Design rectangles of a knob's min and max range texts, from its slider's design bounds. */
std::pair<juce::Rectangle<int>, juce::Rectangle<int>> rangeLabelAreas (const juce::String& paramID,
                                                                       juce::Rectangle<int> sliderDesignBounds);
} // namespace mv
