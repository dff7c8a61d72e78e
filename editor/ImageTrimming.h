#pragma once

#include <juce_graphics/juce_graphics.h>

namespace mv::artwork
{
/** The smallest sub-image holding every pixel whose alpha is above 12 (of 255), sharing the source's pixels.
    A null image, one without an alpha channel, or one with no such pixel comes back whole. */
juce::Image trimImageToAlpha (const juce::Image& image);
} // namespace mv::artwork
