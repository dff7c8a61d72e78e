#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdlib>

/** Small helpers for tests that draw into images and read pixels back. */
namespace looktest
{
/** Draws with `paint` into a fresh transparent ARGB image of the given size. */
template <typename PaintFn>
juce::Image render (int w, int h, PaintFn&& paint)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

/** Per-channel distance between two colours, alpha included. */
inline int colourDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}

/** `top` at the given alpha composited over the opaque `bottom`. */
inline juce::Colour over (juce::Colour bottom, juce::Colour top, float alpha)
{
    return bottom.interpolatedWith (top.withAlpha (1.0f), alpha);
}

/** The bounding box of pixels that differ from `background` by more than `tolerance` inside `area`. */
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background, int tolerance,
                                       juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    int minX = area.getRight(), minY = area.getBottom(), maxX = -1, maxY = -1;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (colourDistance (image.getPixelAt (x, y), background) > tolerance)
            {
                minX = juce::jmin (minX, x);
                maxX = juce::jmax (maxX, x);
                minY = juce::jmin (minY, y);
                maxY = juce::jmax (maxY, y);
            }

    return maxX < 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (minX, minY, maxX - minX + 1, maxY - minY + 1);
}

inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background = {}, int tolerance = 8)
{
    return inkBounds (image, background, tolerance, image.getBounds());
}

/** A solid image, for skins whose colour is easy to recognise. */
inline juce::Image solidImage (int w, int h, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, w, h, false);
    image.clear (image.getBounds(), colour);
    return image;
}
} // namespace looktest
