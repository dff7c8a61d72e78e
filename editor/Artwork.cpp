/*
 * Decodes the five images embedded in the binary through JUCE's image cache and trims a skin to
 * the area its visible pixels cover. Each loader returns the cached image after the first decode.
 * trimImageToAlpha scans every pixel once and returns a sub-image that shares the source's pixels.
 */
#include "editor/Artwork.h"
#include "editor/ImageTrimming.h"

#include <BinaryData.h>

namespace mv::artwork
{
juce::Image loadKnobCap()
{
    return juce::ImageCache::getFromMemory (BinaryData::marsel_knob_cap_png, BinaryData::marsel_knob_cap_pngSize);
}

juce::Image loadButtonSkin()
{
    return juce::ImageCache::getFromMemory (BinaryData::marsel_button_skin_png,
                                            BinaryData::marsel_button_skin_pngSize);
}

juce::Image loadIconButtonSkin()
{
    return juce::ImageCache::getFromMemory (BinaryData::marsel_icon_button_skin_png,
                                            BinaryData::marsel_icon_button_skin_pngSize);
}

juce::Image loadFaceplateTexture()
{
    return juce::ImageCache::getFromMemory (BinaryData::marsel_worn_faceplate_texture_png,
                                            BinaryData::marsel_worn_faceplate_texture_pngSize);
}

juce::Image loadBackdrop()
{
    return juce::ImageCache::getFromMemory (BinaryData::marsel_soundsystem_backdrop_jpg,
                                            BinaryData::marsel_soundsystem_backdrop_jpgSize);
}

juce::Image trimImageToAlpha (const juce::Image& image)
{
    // Without an alpha channel every pixel is opaque: nothing to trim, so don't scan.
    if (image.isNull() || image.getFormat() == juce::Image::RGB)
        return image;

    const auto width = image.getWidth();
    const auto height = image.getHeight();
    // The minimums start past the far edges and the maximums at -1, so the first hit sets all
    // four, and no hit leaves a maximum below its minimum.
    auto minX = width, minY = height, maxX = -1, maxY = -1;

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // An alpha of 12 or less counts as empty, so a faint fringe does not widen the box.
            if (image.getPixelAt (x, y).getAlpha() > 12)
            {
                minX = juce::jmin (minX, x);
                maxX = juce::jmax (maxX, x);
                minY = juce::jmin (minY, y);
                maxY = juce::jmax (maxY, y);
            }
        }
    }

    // A fully transparent skin stays whole rather than collapsing to an empty image.
    if (maxX < minX || maxY < minY)
        return image;

    // The bounds are inclusive, hence the +1: hits at x 10 through 89 give a width of 80.
    return image.getClippedImage ({ minX, minY, maxX - minX + 1, maxY - minY + 1 });
}
} // namespace mv::artwork
