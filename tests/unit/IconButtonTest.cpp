#include <gtest/gtest.h>

#include "LookTestSupport.h"
#include "editor/Palette.h"
#include "editor/PluginEditor.h"

using namespace looktest;
using IconButton = PelvoTirelAudioProcessorEditor::IconButton;

namespace
{
juce::Image paint (IconButton& button, bool highlighted = false, bool down = false)
{
    return render (button.getWidth(), button.getHeight(),
                   [&] (juce::Graphics& g) { button.paintButton (g, highlighted, down); });
}

/** How many pixels differ by more than `tolerance` between `a` and `b` mirrored about the vertical centre line. */
int mirrorMismatches (const juce::Image& a, const juce::Image& b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (colourDistance (a.getPixelAt (x, y), b.getPixelAt (a.getWidth() - 1 - x, y)) > tolerance)
                ++count;
    return count;
}

/** Alpha of a layer of alpha `top` over one of alpha `bottom`. */
float overAlpha (float bottom, float top)
{
    return top + bottom * (1.0f - top);
}
} // namespace

TEST (IconButton, NameIsAlsoTheButtonTextAndStartsWithoutSkin)
{
    IconButton button ("Previous preset", 1);
    EXPECT_EQ (button.getName(), "Previous preset");
    EXPECT_EQ (button.getButtonText(), "Previous preset");
    EXPECT_EQ (button.iconIndex, 1);
    EXPECT_TRUE (button.skinImage.isNull());
}

TEST (IconButton, EnabledStateDimsSkinAndGlyphButNotThePlate)
{
    struct Case
    {
        const char* what;
        bool enabled, highlighted, down, skin;
        float background; // alpha between the bars: skin and plate
        float bar;        // alpha on the middle bar
    };

    const auto J = 0.28f;
    const std::vector<Case> cases {
        { "plain", true, false, false, false, 0.0f, 0.78f },
        { "hovered", true, true, false, false, 0.08f, overAlpha (0.08f, 0.95f) },
        { "pressed", true, false, true, false, 0.16f, 1.0f },
        { "pressed while not hovered or hovered alike", true, true, true, false, 0.16f, 1.0f },
        { "disabled", false, false, false, false, 0.0f, 0.78f * J },
        { "disabled and pressed", false, false, true, false, 0.16f, overAlpha (0.16f, J) },
        { "skin", true, false, false, true, 0.56f, overAlpha (0.56f, 0.78f) },
        { "skin, disabled", false, false, false, true, 0.56f * J, overAlpha (0.56f * J, 0.78f * J) },
        { "skin, disabled and hovered", false, true, false, true, overAlpha (0.56f * J, 0.08f),
          overAlpha (overAlpha (0.56f * J, 0.08f), 0.95f * J) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        IconButton menu ("Menu", 0);
        menu.setBounds (0, 0, 60, 56); // glyph unit 2: bars at y 18, 28 and 38, 2.6 px thick
        menu.setEnabled (c.enabled);
        if (c.skin)
            menu.skinImage = solidImage (8, 8, juce::Colours::white);

        const auto image = paint (menu, c.highlighted, c.down);
        // Stacked layers are composited in 8-bit steps, hence the tolerance of a few levels.
        EXPECT_NEAR (image.getPixelAt (30, 23).getAlpha(), c.background * 255.0f, 3.0f);
        EXPECT_NEAR (image.getPixelAt (30, 27).getAlpha(), c.bar * 255.0f, 3.0f);

        if (! c.skin && ! c.highlighted && ! c.down)
        {
            EXPECT_LE (colourDistance (image.getPixelAt (30, 27).withAlpha ((juce::uint8) 255), mv::palette::MUTED), 3);
        }
    }
}

TEST (IconButton, MenuBarsUseTwentyEighthsOfTheHeight)
{
    IconButton menu ("Menu", 0);
    menu.setBounds (0, 0, 300, 280); // g = 10: bars 160 long at y 90, 140 and 190, 13 thick

    const auto ink = inkBounds (paint (menu));
    EXPECT_NEAR (ink.getX(), 70, 1);
    EXPECT_NEAR (ink.getWidth(), 160, 1);
    EXPECT_NEAR (ink.getY(), 83, 1);
    EXPECT_NEAR (ink.getBottom(), 197, 1);

    // The glyph follows the height only: a narrower button just centres the same bars.
    menu.setBounds (0, 0, 200, 280);
    const auto narrow = inkBounds (paint (menu));
    EXPECT_EQ (narrow.getWidth(), ink.getWidth());
    EXPECT_EQ (narrow.getHeight(), ink.getHeight());
    EXPECT_NEAR (narrow.getX(), 20, 1);
}

TEST (IconButton, PairedGlyphsAreMirrorImages)
{
    struct Pair
    {
        const char* what;
        int left, right;
    };

    for (const auto& p : { Pair { "previous and next", 1, 2 }, Pair { "undo and redo", 3, 4 } })
    {
        SCOPED_TRACE (p.what);
        IconButton a ("a", p.left), b ("b", p.right);
        a.setBounds (0, 0, 300, 270); // v = 10, centre (150, 135)
        b.setBounds (0, 0, 300, 270);
        const auto imageA = paint (a), imageB = paint (b);

        int inkPixels = 0;
        for (int y = 0; y < 270; ++y)
            for (int x = 0; x < 300; ++x)
                inkPixels += imageA.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

        // The rasteriser's sub-pixel sampling is not mirror-symmetric, so allow a few edge pixels to differ.
        EXPECT_GT (inkPixels, 1500);
        EXPECT_LE (mirrorMismatches (imageA, imageB, 8), inkPixels / 50);
        EXPECT_GT (mirrorMismatches (imageA, imageA, 8), 1000); // neither glyph is symmetric itself
    }

    // "Previous" points left: its tip is left of the centre, its open end right of it.
    IconButton previous ("Previous preset", 1);
    previous.setBounds (0, 0, 300, 270);
    const auto ink = inkBounds (paint (previous));
    EXPECT_NEAR (ink.getX(), 150 - 35 - 6, 3);
    EXPECT_NEAR (ink.getRight(), 150 + 25 + 6, 3);
}

TEST (IconButton, GearHasEightSpokesAroundTwoRings)
{
    IconButton settings ("Settings", 5);
    settings.setBounds (0, 0, 300, 270); // v = 10, centre (150, 135)
    const auto image = paint (settings);

    for (int k = 0; k < 8; ++k)
    {
        SCOPED_TRACE (k);
        const auto t = (float) k * juce::MathConstants<float>::twoPi / 8.0f;
        const auto between = t + juce::MathConstants<float>::twoPi / 16.0f;
        EXPECT_GT (image.getPixelAt ((int) (150.0f + 80.0f * std::cos (t)), (int) (135.0f + 80.0f * std::sin (t))).getAlpha(), 150);
        EXPECT_EQ (image.getPixelAt ((int) (150.0f + 80.0f * std::cos (between)), (int) (135.0f + 80.0f * std::sin (between))).getAlpha(), 0);
    }

    EXPECT_GT (image.getPixelAt (150 + 18, 135).getAlpha(), 150); // inner ring
    EXPECT_EQ (image.getPixelAt (150, 135).getAlpha(), 0);        // open centre
    EXPECT_EQ (image.getPixelAt (150 + 35, 135 + 3).getAlpha(), 0); // between the rings
    EXPECT_GT (image.getPixelAt (150 + 35, 135 + 35).getAlpha(), 150); // outer ring at 45 degrees, on a spoke
}

TEST (IconButton, IndexOutsideTheSixDrawsOnlySkinAndPlate)
{
    for (auto index : { -1, 6, 99 })
    {
        SCOPED_TRACE (index);
        IconButton button ("Other", index);
        button.setBounds (0, 0, 28, 27);
        EXPECT_TRUE (inkBounds (paint (button), {}, 0).isEmpty());

        // With skin and plate, every pixel of the body is the same: nothing is drawn on top.
        button.skinImage = solidImage (4, 4, juce::Colours::white);
        const auto image = paint (button, false, true);
        const auto reference = image.getPixelAt (14, 13);
        EXPECT_GT (reference.getAlpha(), 0);
        for (int y = 3; y < 24; ++y)
            for (int x = 3; x < 25; ++x)
                ASSERT_EQ (image.getPixelAt (x, y), reference);
    }
}
