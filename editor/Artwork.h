#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's five images, decoded from the data compiled into the module (through JUCE's image cache).
    Each returns a null image when its data cannot be decoded. */
juce::Image loadKnobCapImage();
juce::Image loadButtonSkinImage();
juce::Image loadIconButtonSkinImage();
juce::Image loadFaceplateTextureImage();
juce::Image loadBackdropImage();

/** The smallest sub-image holding every pixel whose alpha is above 12 (of 255), sharing the source's pixels.
    An image without an alpha channel, a null image, or one with no such pixel comes back whole. */
juce::Image trimImageToAlpha (const juce::Image& image);
