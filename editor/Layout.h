#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The editor's fixed design space and its conversion to pixels, independent of any component. */
namespace mv::layout
{
constexpr int designWidth = 1440;
constexpr int designHeight = 850;

/** Uniform scale of the design space for a window of the given pixel size. */
float uiScaleFor (int width, int height);

/** Pixel position of the design space's top-left corner, centring the scaled design area. */
juce::Point<int> designOriginFor (int width, int height, float scale);

juce::Rectangle<int> designToPixels (juce::Rectangle<int> designRect, float scale, juce::Point<int> origin);
juce::Rectangle<int> pixelsToDesign (juce::Rectangle<int> pixelRect, float scale, juce::Point<int> origin);

/** Design-unit areas that both the painting and the timer's partial repaints use. */
juce::Rectangle<int> inputMeterArea();
juce::Rectangle<int> outputMeterArea (int upperRowBottom);
constexpr float grBoxX = 497.0f, grBoxY = 426.0f, grBoxWidth = 108.0f, grBoxHeight = 22.0f;

/** The four regions the timer repaints on every tick: input meter, GR box, correlation meter
    and output meter, in design units. */
std::array<juce::Rectangle<int>, 4> liveRepaintRegions (int upperRowBottom);
} // namespace mv::layout
