#pragma once

#include <juce_graphics/juce_graphics.h>

/** The five images compiled into the module, each decoded through JUCE's image cache.
    A block that cannot be decoded gives a null image. */
namespace mv::artwork
{
juce::Image loadKnobCap();
juce::Image loadButtonSkin();
juce::Image loadIconButtonSkin();
juce::Image loadFaceplateTexture();
juce::Image loadBackdrop();
} // namespace mv::artwork
