/*
 * Tests the image trimming, the embedded artwork files, and the editor look that stores trimmed
 * skins. Trimming crops an image to its pixels with alpha above 12. Each trim case is judged by
 * the area of the source that the result must show pixel for pixel, and by whether the source's
 * own pixel data comes back. Each resource case pairs an embedded file with its loader and its
 * expected format. The headers are checked on the raw embedded bytes, so a wrongly exported file
 * fails even if it decodes.
 */
#include <gtest/gtest.h>

#include "editor/Artwork.h"
#include "editor/ImageTrimming.h"
#include "editor/PluginEditor.h"

#include <BinaryData.h>

#include <cstring>
#include <functional>

namespace
{
// Passing true clears the new image to fully transparent pixels.
juce::Image transparentImage (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true);
}

/** Trimming result described by where the returned image's pixels come from in the source. */
struct TrimCase
{
    const char* what;
    // Builds a fresh source image for each run of the case.
    std::function<juce::Image()> make;
    juce::Rectangle<int> expectedArea; // in source pixels
    // Compared by pixel data identity, so a cropped view that shares the source pixels still
    // counts as a different image.
    bool expectSameImage;              // the image itself comes back (same pixel data)
};

/** True when `part` shows exactly the pixels of `source` inside `area`. */
bool showsArea (const juce::Image& part, const juce::Image& source, juce::Rectangle<int> area)
{
    // The size is checked first so the pixel loop stays inside part.
    if (part.getWidth() != area.getWidth() || part.getHeight() != area.getHeight())
        return false;

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            if (part.getPixelAt (x, y) != source.getPixelAt (area.getX() + x, area.getY() + y))
                return false;

    return true;
}
} // namespace

TEST (TrimImageToAlpha, TrimsToPixelsAboveAlphaTwelve)
{
    const std::vector<TrimCase> cases {
        { "all pixels at alpha 12 or less come back whole",
          [] {
              auto img = transparentImage (20, 16);
              // Alpha 0x0c is 12, which is not above the limit, so no pixel counts as visible and
              // the image comes back whole.
              img.clear (img.getBounds(), juce::Colour (0x0cff0000));
              return img;
          },
          { 0, 0, 20, 16 }, true },
        { "a single pixel of alpha 13 trims to that pixel",
          [] {
              auto img = transparentImage (20, 16);
              img.setPixelAt (5, 7, juce::Colour (0x0d00ff00));
              return img;
          },
          { 5, 7, 1, 1 }, false },
        { "a block with faint pixels around it trims to the block",
          [] {
              auto img = transparentImage (32, 24);
              // The block covers x 3 to 10 and y 4 to 8. The two corner pixels at alpha 12 stay
              // outside the box.
              img.clear ({ 3, 4, 8, 5 }, juce::Colour (0xc8123456));
              img.setPixelAt (0, 0, juce::Colour (0x0c000000));
              img.setPixelAt (31, 23, juce::Colour (0x0cffffff));
              // With the pixel at x 12, the box spans x 3 to 12, so its width is 10 instead of 8.
              img.setPixelAt (12, 4, juce::Colour (0x0dabcdef)); // just visible: widens the box by two
              return img;
          },
          { 3, 4, 10, 5 }, false },
        { "opaque up to the edges comes back as the same image",
          [] {
              auto img = transparentImage (9, 7);
              img.clear (img.getBounds(), juce::Colours::orange);
              return img;
          },
          { 0, 0, 9, 7 }, true },
        { "an image without alpha is not trimmed",
          [] {
              juce::Image img (juce::Image::RGB, 12, 10, true);
              // An RGB image has no alpha to judge, so the very same image comes back.
              img.clear ({ 2, 2, 3, 3 }, juce::Colours::white); // the rest is black but opaque
              return img;
          },
          { 0, 0, 12, 10 }, true },
        { "a single-channel image trims on its one channel",
          [] {
              juce::Image img (juce::Image::SingleChannel, 16, 16, true);
              img.setPixelAt (2, 3, juce::Colour (0x0d000000));
              // The box spans x 2 to 9 and y 3 to 11, which gives 8 × 9 pixels.
              img.setPixelAt (9, 11, juce::Colour (0xff000000));
              return img;
          },
          { 2, 3, 8, 9 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto source = c.make();
        const auto trimmed = mv::artwork::trimImageToAlpha (source);

        ASSERT_TRUE (trimmed.isValid());
        EXPECT_TRUE (showsArea (trimmed, source, c.expectedArea));
        // This is true only when trimming returned the source image itself.
        EXPECT_EQ (trimmed.getPixelData() == source.getPixelData(), c.expectSameImage);
    }
}

TEST (TrimImageToAlpha, NullImageStaysNull)
{
    EXPECT_TRUE (mv::artwork::trimImageToAlpha (juce::Image()).isNull());
}

TEST (TrimImageToAlpha, TrimmedImageSharesTheSourcePixels)
{
    auto source = transparentImage (16, 16);
    source.clear ({ 4, 4, 6, 6 }, juce::Colours::red);

    const auto trimmed = mv::artwork::trimImageToAlpha (source);
    ASSERT_EQ (trimmed.getWidth(), 6);

    // A change to the source shows through the trimmed image: nothing was copied.
    source.setPixelAt (4, 4, juce::Colours::blue);
    // Source pixel (4, 4) is the trimmed image's origin, so the change shows there.
    EXPECT_EQ (trimmed.getPixelAt (0, 0), juce::Colours::blue);
}

//==============================================================================
namespace
{
// png selects the PNG header checks, otherwise the JPEG checks. alpha is expected both in the
// header's colour type and in the decoded image.
struct ResourceCase
{
    const char* name;
    const char* data;
    int size;
    juce::Image (*load)();
    int width, height;
    bool png;
    bool alpha;
};

const std::vector<ResourceCase>& resourceCases()
{
    static const std::vector<ResourceCase> cases {
        { "knob cap", BinaryData::marsel_knob_cap_png, BinaryData::marsel_knob_cap_pngSize, mv::artwork::loadKnobCap,
          512, 502, true, true },
        { "button skin", BinaryData::marsel_button_skin_png, BinaryData::marsel_button_skin_pngSize,
          mv::artwork::loadButtonSkin, 512, 184, true, true },
        { "icon-button skin", BinaryData::marsel_icon_button_skin_png, BinaryData::marsel_icon_button_skin_pngSize,
          mv::artwork::loadIconButtonSkin, 512, 512, true, true },
        { "faceplate texture", BinaryData::marsel_worn_faceplate_texture_png,
          BinaryData::marsel_worn_faceplate_texture_pngSize, mv::artwork::loadFaceplateTexture, 512, 512, true, false },
        { "backdrop", BinaryData::marsel_soundsystem_backdrop_jpg, BinaryData::marsel_soundsystem_backdrop_jpgSize,
          mv::artwork::loadBackdrop, 1440, 845, false, false },
    };
    return cases;
}

int readBigEndian32 (const juce::uint8* p)
{
    // PNG stores the IHDR width and height as big-endian 32-bit values.
    return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

/** Walks a JPEG's marker segments up to the first frame header; returns that marker (0 if none). */
int firstFrameMarker (const juce::uint8* bytes, int size, int& components, bool& hasJfif)
{
    // Starts right after the two-byte start-of-image marker.
    int pos = 2;
    components = 0;
    hasJfif = false;

    // Each segment is 0xFF, a marker byte, and a two-byte big-endian length that counts itself but
    // not the marker. The walk stops at any byte that is not 0xFF or at the end of the data.
    while (pos + 4 <= size && bytes[pos] == 0xff)
    {
        const auto marker = bytes[pos + 1];
        const auto length = (bytes[pos + 2] << 8) | bytes[pos + 3];

        // Five bytes are compared, so the zero after "JFIF" must match as well.
        if (marker == 0xe0 && pos + 9 <= size && std::memcmp (bytes + pos + 4, "JFIF", 5) == 0)
            hasJfif = true;

        // The frame headers are C0 to CF, except C4, C8 and CC, which mark other kinds of segment.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
        {
            // The component count follows the marker (2 bytes), length (2), precision (1), height
            // (2) and width (2), which puts it at offset 9.
            components = pos + 9 < size ? bytes[pos + 9] : 0;
            return marker;
        }

        // For example, a segment with length 16 moves pos forward by 18.
        pos += 2 + length;
    }

    return 0;
}
} // namespace

TEST (Artwork, EmbeddedFilesHaveTheirFormatsSizesAndChannels)
{
    for (const auto& r : resourceCases())
    {
        SCOPED_TRACE (r.name);
        const auto* bytes = reinterpret_cast<const juce::uint8*> (r.data);

        if (r.png)
        {
            // Signature, then the IHDR chunk: width, height, bit depth, colour type, ..., interlace method.
            ASSERT_GT (r.size, 33);
            EXPECT_EQ (std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8), 0);
            // IHDR follows the 8-byte signature and the chunk's 4-byte length, so its data starts
            // at byte 16. Bytes 24 to 28 are bit depth, colour type, compression, filter and
            // interlace.
            EXPECT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0);
            EXPECT_EQ (readBigEndian32 (bytes + 16), r.width);
            EXPECT_EQ (readBigEndian32 (bytes + 20), r.height);
            EXPECT_EQ (bytes[24], 8);
            EXPECT_EQ (bytes[25], r.alpha ? 6 : 2); // RGBA or RGB
            EXPECT_EQ (bytes[28], 0);               // not interlaced
        }
        else
        {
            int components = 0;
            bool hasJfif = false;
            ASSERT_GT (r.size, 4);
            EXPECT_TRUE (bytes[0] == 0xff && bytes[1] == 0xd8);
            // C0 is a baseline frame, and 3 components means a colour image.
            EXPECT_EQ (firstFrameMarker (bytes, r.size, components, hasJfif), 0xc0); // baseline
            EXPECT_EQ (components, 3);
            EXPECT_TRUE (hasJfif);
        }

        const auto image = r.load();
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), r.width);
        EXPECT_EQ (image.getHeight(), r.height);
        // The decoded image must agree with the header about alpha.
        EXPECT_EQ (image.hasAlphaChannel(), r.alpha);
    }
}

TEST (Artwork, SkinsHaveTransparentSurroundingsThatTrimmingRemoves)
{
    const auto cap = mv::artwork::loadKnobCap();
    const auto key = mv::artwork::loadButtonSkin();
    const auto iconKey = mv::artwork::loadIconButtonSkin();

    PelvoTirelAudioProcessorEditor::TirelLook look;
    look.setSkinImages (cap, key, iconKey);

    const auto& trimmedCap = look.knobCapImage;
    EXPECT_LT (trimmedCap.getWidth(), cap.getWidth());
    EXPECT_LT (trimmedCap.getHeight(), cap.getHeight());
    // The cap is stretched into a square, so its visible part must be (nearly) square and centred.
    EXPECT_NEAR (trimmedCap.getWidth(), trimmedCap.getHeight(), 2);
    // With integer maths, 502 × 8 / 10 = 401, so the trimmed cap must keep more than 80 % of the
    // source height.
    EXPECT_GT (trimmedCap.getWidth(), cap.getHeight() * 8 / 10);

    EXPECT_LT (look.buttonSkinImage.getWidth(), key.getWidth());
    EXPECT_LT (look.buttonSkinImage.getHeight(), key.getHeight());
    EXPECT_LT (look.iconButtonSkinImage.getWidth(), iconKey.getWidth());
    EXPECT_LT (look.iconButtonSkinImage.getHeight(), iconKey.getHeight());

    // The corners of every skin are see-through; the centre of every skin is solid.
    for (const auto* image : { &cap, &key, &iconKey })
    {
        // The corners are at or below the trimming limit, so trimming removes them.
        EXPECT_LE (image->getPixelAt (0, 0).getAlpha(), 12);
        EXPECT_LE (image->getPixelAt (image->getWidth() - 1, image->getHeight() - 1).getAlpha(), 12);
        EXPECT_EQ (image->getPixelAt (image->getWidth() / 2, image->getHeight() / 2).getAlpha(), 255);
    }
}

TEST (Artwork, SetSkinImagesTrimsEachAndKeepsNullImages)
{
    auto cap = transparentImage (40, 40);
    cap.clear ({ 5, 5, 30, 30 }, juce::Colours::grey);
    auto key = transparentImage (60, 20);
    key.clear ({ 2, 3, 50, 10 }, juce::Colours::brown);

    PelvoTirelAudioProcessorEditor::TirelLook look;
    // An empty image stands for a null skin, which trimming leaves null.
    look.setSkinImages (cap, key, {});

    // Each trimmed skin starts at (0, 0) and has exactly the size of the drawn block.
    EXPECT_EQ (look.knobCapImage.getBounds(), juce::Rectangle<int> (0, 0, 30, 30));
    EXPECT_EQ (look.buttonSkinImage.getBounds(), juce::Rectangle<int> (0, 0, 50, 10));
    EXPECT_TRUE (look.iconButtonSkinImage.isNull());

    // Setting them again replaces all three, in the same roles.
    look.setSkinImages ({}, {}, key);
    EXPECT_TRUE (look.knobCapImage.isNull());
    EXPECT_TRUE (look.buttonSkinImage.isNull());
    EXPECT_EQ (look.iconButtonSkinImage.getBounds(), juce::Rectangle<int> (0, 0, 50, 10));
}
