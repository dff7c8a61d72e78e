/*
 * Renders TirelLook's drawing calls into images with the looktest helpers and checks single
 * pixels, ink bounds and colour distances against the palette, with small tolerances for
 * antialiasing. Covers button backgrounds (skin choice, name-based accents, pressed overlay,
 * outline), button text size and colour, toggle LEDs and fixed texts, the combo box chevron and
 * font, and the rotary knob's arc, ticks, pointer and cap. Font sizes cannot be read back from an
 * image, so closestSize renders a reference text at each candidate size and picks the one whose
 * ink width best matches the measured width. Each test builds its own Look, so uiScale and skin
 * images set in one test do not carry over.
 */
#include <gtest/gtest.h>

#include "LookTestSupport.h"
#include "editor/Palette.h"
#include "editor/PluginEditor.h"

using namespace looktest;
using Look = PelvoTirelAudioProcessorEditor::TirelLook;

namespace
{
// Expected flat fills of a toggled-on and a toggled-off button when no skin image is set.
const juce::Colour flatOn { 0xff191520 };
const juce::Colour flatOff { 0xff101116 };
// Translucent pressed overlay; the tests composite it with its own alpha via getFloatAlpha.
const juce::Colour downOverlay { 0x29090806 };

// Renders at the button's own size and passes an empty background colour.
juce::Image drawBackground (Look& look, juce::Button& button, bool highlighted, bool down)
{
    return render (button.getWidth(), button.getHeight(),
                   [&] (juce::Graphics& g) { look.drawButtonBackground (g, button, {}, highlighted, down); });
}

juce::Image drawToggle (Look& look, juce::ToggleButton& button, bool highlighted = false, bool down = false)
{
    return render (button.getWidth(), button.getHeight(),
                   [&] (juce::Graphics& g) { look.drawToggleButton (g, button, highlighted, down); });
}

/** Width in pixels of `text` drawn the way the look draws one-line texts, for comparing font sizes. */
int referenceInkWidth (const juce::String& text, juce::Rectangle<int> area, int w, int h, float size,
                       const char* style)
{
    // Draws in INK with the given size and style, fitted on one centred line, and returns only the
    // ink width, so texts of different sizes can be compared.
    const auto image = render (w, h, [&] (juce::Graphics& g)
    {
        g.setColour (mv::palette::INK);
        g.setFont (juce::Font (juce::FontOptions (size).withStyle (style)));
        g.drawFittedText (text, area, juce::Justification::centred, 1);
    });
    return inkBounds (image).getWidth();
}

/** Of the candidate sizes, the one whose reference rendering is closest in width to `measured`. */
float closestSize (int measured, std::initializer_list<float> candidates, const juce::String& text,
                   juce::Rectangle<int> area, int w, int h, const char* style)
{
    // With no candidates this returns 0; on equal errors the earlier candidate wins because the
    // comparison is strict.
    auto best = 0.0f;
    auto bestError = std::numeric_limits<int>::max();

    for (auto size : candidates)
    {
        const auto error = std::abs (referenceInkWidth (text, area, w, h, size, style) - measured);
        if (error < bestError)
        {
            bestError = error;
            best = size;
        }
    }

    return best;
}
} // namespace

//==============================================================================
TEST (TirelLook, ButtonSkinIsChosenByPixelWidthAndDrawnAtToggleOpacity)
{
    Look look;
    // The wide skin is 40 x 20 red and the narrow one 20 x 20 blue; the first argument, empty
    // here, is the knob cap image used in the last test.
    look.setSkinImages ({}, solidImage (40, 20, juce::Colours::red), solidImage (20, 20, juce::Colours::blue));

    struct Case
    {
        int width;
        bool on;
        juce::Colour skin;
        int alpha;
    };

    // 43 px wide takes the narrow blue skin and 44 px the wide red one; the skin's alpha is 140
    // when off and 199 when on, about 0.55 and 0.78.
    for (const auto& c : { Case { 43, false, juce::Colours::blue, 140 }, Case { 44, false, juce::Colours::red, 140 },
                           Case { 43, true, juce::Colours::blue, 199 }, Case { 200, true, juce::Colours::red, 199 } })
    {
        SCOPED_TRACE (juce::String (c.width) + (c.on ? " on" : " off"));
        juce::TextButton button ("IA");
        button.setBounds (0, 0, c.width, 27);
        button.setToggleState (c.on, juce::dontSendNotification);

        const auto image = drawBackground (look, button, false, false);
        // Column 3 lies inside the skin but between the lit outline and the accent fill.
        const auto pixel = image.getPixelAt (3, 13);
        EXPECT_NEAR (pixel.getAlpha(), c.alpha, 2);
        // Made opaque before comparing, so only the hue is checked against the skin.
        EXPECT_LE (colourDistance (pixel.withAlpha ((juce::uint8) 255), c.skin), 3);
    }
}

TEST (TirelLook, ButtonAccentFollowsTheComponentName)
{
    Look look; // no skins: the flat fill shows under the accent

    struct Case
    {
        const char* name;
        juce::Colour accent;
    };

    // The green and orange names match exactly, case included ("Header-HQ" falls back to gold);
    // every other name, including "mono-bass-solo", gets gold.
    for (const auto& c : { Case { "header-hq", mv::palette::GREEN }, Case { "harmonics-odd", mv::palette::GREEN },
                           Case { "mono-bass-toggle", mv::palette::ORANGE }, Case { "EVEN", mv::palette::GOLD },
                           Case { "ai-analysis", mv::palette::GOLD }, Case { "A", mv::palette::GOLD },
                           Case { "mono-bass-solo", mv::palette::GOLD }, Case { "Header-HQ", mv::palette::GOLD } })
    {
        SCOPED_TRACE (c.name);
        juce::TextButton button (c.name);
        button.setBounds (0, 0, 74, 30);
        button.setToggleState (true, juce::dontSendNotification);

        const auto centre = drawBackground (look, button, false, false).getPixelAt (37, 15);
        // Toggled on and released, the accent shows at 0.2 opacity over the flat on fill.
        EXPECT_LE (colourDistance (centre, over (flatOn, c.accent, 0.2f)), 2);
    }
}

TEST (TirelLook, PressingDrawsTheDarkOverlayInEitherToggleState)
{
    Look look;
    juce::TextButton button ("harmonics-odd");
    button.setBounds (0, 0, 74, 30);

    button.setToggleState (true, juce::dontSendNotification);
    const auto pressedOn = drawBackground (look, button, false, true).getPixelAt (37, 15);
    // Pressing raises the accent from 0.2 to 0.3 opacity before the dark overlay goes on top.
    const auto expectedOn = over (over (flatOn, mv::palette::GREEN, 0.3f), downOverlay, downOverlay.getFloatAlpha());
    EXPECT_LE (colourDistance (pressedOn, expectedOn), 2);

    button.setToggleState (false, juce::dontSendNotification);
    const auto releasedOff = drawBackground (look, button, false, false);
    const auto pressedOff = drawBackground (look, button, false, true);
    EXPECT_LE (colourDistance (releasedOff.getPixelAt (37, 15), flatOff), 1);
    EXPECT_LE (colourDistance (pressedOff.getPixelAt (37, 15), over (flatOff, downOverlay, downOverlay.getFloatAlpha())),
               2);

    // Off, the edge carries the bronze outline, brighter when highlighted.
    const auto plainEdge = releasedOff.getPixelAt (20, 1);
    const auto litEdge = drawBackground (look, button, true, false).getPixelAt (20, 1);
    // The outline adds more than 10 to the red channel over the off fill, and highlighting adds
    // more again.
    EXPECT_GT (plainEdge.getRed(), flatOff.getRed() + 10);
    EXPECT_GT (litEdge.getRed(), plainEdge.getRed());
}

TEST (TirelLook, ButtonTextSizeDependsOnNameHeightAndScale)
{
    struct Case
    {
        const char* name;
        int height;
        float designSize;
    };

    // Ten wide capitals make the ink wide enough that neighbouring candidate sizes differ by
    // several pixels.
    const juce::String text ("HHHHHHHHHH");
    const auto s = 2.0f;
    Look look;
    look.uiScale = s;

    // Names other than "ai-analysis" get 8.5 at heights 22 and 31 except "EVEN", which gets 9.5 at
    // 27; "ai-analysis" moves from 9.5 at height 30 to 10 at 31. Every size is multiplied by the
    // scale of 2.
    for (const auto& c : { Case { "A", 31, 8.5f }, Case { "B", 22, 8.5f }, Case { "ai-analysis", 31, 10.0f },
                           Case { "ai-analysis", 30, 9.5f }, Case { "EVEN", 27, 9.5f } })
    {
        SCOPED_TRACE (juce::String (c.name) + " " + juce::String (c.height));
        juce::TextButton button (c.name);
        button.setButtonText (text);
        button.setBounds (0, 0, 400, c.height);

        const auto image = render (400, c.height, [&] (juce::Graphics& g) { look.drawButtonText (g, button, false, false); });
        const auto measured = inkBounds (image).getWidth();
        // The reference text uses an area inset 2 px left and right and 1 px top and bottom.
        const juce::Rectangle<int> area (2, 1, 396, c.height - 2);
        EXPECT_EQ (closestSize (measured, { 8.5f * s, 9.5f * s, 10.0f * s }, text, area, 400, c.height, "Regular"),
                   c.designSize * s);
    }
}

TEST (TirelLook, ButtonTextColourFollowsToggleAndAlphaFollowsPointer)
{
    struct Case
    {
        bool on, highlighted, down;
        juce::Colour colour;
        float alpha;
    };

    Look look;
    look.uiScale = 3.0f; // thick strokes, so some pixels are fully covered
    juce::TextButton button ("ai-analysis");
    button.setButtonText ("IIII");
    button.setBounds (0, 0, 120, 40);

    // The colour follows the toggle (INK on, MUTED off) and the alpha the pointer: 0.94 normally,
    // 1.0 highlighted, 0.72 pressed.
    for (const auto& c : { Case { true, false, false, mv::palette::INK, 0.94f }, Case { false, false, false, mv::palette::MUTED, 0.94f },
                           Case { true, true, false, mv::palette::INK, 1.0f }, Case { false, true, true, mv::palette::MUTED, 0.72f } })
    {
        SCOPED_TRACE (juce::String ((int) c.on) + juce::String ((int) c.highlighted) + juce::String ((int) c.down));
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto image = render (120, 40, [&] (juce::Graphics& g) { look.drawButtonText (g, button, c.highlighted, c.down); });

        // Starts fully transparent; the most opaque pixel is a fully covered one, whose alpha is
        // the text alpha itself.
        juce::Colour strongest;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x)
                if (image.getPixelAt (x, y).getAlpha() > strongest.getAlpha())
                    strongest = image.getPixelAt (x, y);

        // 0.94 x 255 = 239.7 rounds to 240 and 0.72 x 255 = 183.6 to 184, each within 1.
        EXPECT_NEAR (strongest.getAlpha(), juce::roundToInt (c.alpha * 255.0f), 1);
        EXPECT_LE (colourDistance (strongest.withAlpha ((juce::uint8) 255), c.colour), 2);
    }
}

//==============================================================================
TEST (TirelLook, HqLedKeepsItsPixelSizeAtEveryScale)
{
    juce::ToggleButton hq ("HQ");
    // The look picks the HQ drawing by component name, which is set apart from the button text.
    hq.setName ("header-hq");
    hq.setBounds (0, 0, 52, 27);

    // Only uiScale changes between passes; the LED must land on the same pixels each time.
    for (auto s : { 0.5f, 1.0f, 1.5f })
    {
        SCOPED_TRACE (s);
        Look look;
        look.uiScale = s;

        // LED box: x from 52 - 2 + 1 - 8 = 43, y from 12.5 + 1 - 2.7 = 10.8, 5.4 px across.
        hq.setToggleState (true, juce::dontSendNotification);
        const auto lit = drawToggle (look, hq);
        EXPECT_LE (colourDistance (lit.getPixelAt (45, 13), mv::palette::GREEN), 2);
        // x 41 lies left of the LED box, which starts at 43.
        EXPECT_GT (colourDistance (lit.getPixelAt (41, 13), mv::palette::GREEN), 40); // only the faint glow there

        hq.setToggleState (false, juce::dontSendNotification);
        EXPECT_LE (colourDistance (drawToggle (look, hq).getPixelAt (45, 13), mv::palette::BRONZE), 2);
    }
}

TEST (TirelLook, NamedTogglesDrawTheirLiteralTexts)
{
    Look look;

    for (const auto* name : { "header-hq", "mono-bass-solo" })
    {
        SCOPED_TRACE (name);
        juce::ToggleButton toggle ("whatever");
        toggle.setName (name);
        toggle.setBounds (0, 0, 52, 30);
        // Other text, empty text and the literal text must render identically, so these named
        // toggles draw a fixed text whatever the button text is.
        const auto withOtherText = drawToggle (look, toggle);
        toggle.setButtonText ("");
        const auto withoutText = drawToggle (look, toggle);
        toggle.setButtonText (juce::String (name) == "header-hq" ? "HQ" : "SOLO");
        const auto withLiteral = drawToggle (look, toggle);

        // Guards against the equality passing because nothing was drawn at all.
        EXPECT_FALSE (inkBounds (withOtherText).isEmpty());
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 52; ++x)
            {
                ASSERT_EQ (withOtherText.getPixelAt (x, y), withoutText.getPixelAt (x, y));
                ASSERT_EQ (withOtherText.getPixelAt (x, y), withLiteral.getPixelAt (x, y));
            }
    }

    // "ON" draws the button's own text at 9.5 x scale.
    look.uiScale = 2.0f;
    juce::ToggleButton on ("HHHHHHHHHH");
    on.setName ("mono-bass-toggle");
    on.setBounds (0, 0, 400, 40);
    // Ink is measured as pixels differing from the off fill, inside an inner rectangle that leaves
    // out the button edges.
    const auto measured = inkBounds (drawToggle (look, on), flatOff, 40, { 4, 4, 392, 32 }).getWidth();
    // The expected 19 is the 9.5 design size at scale 2.
    EXPECT_EQ (closestSize (measured, { 9.0f * 2, 9.5f * 2, 10.0f * 2 }, on.getButtonText(), { 2, 1, 396, 38 }, 400, 40,
                            "Regular"),
               19.0f);
}

TEST (TirelLook, PlainToggleIndicatorScalesAndNarrowTogglesShowNoText)
{
    juce::ToggleButton bypass;
    bypass.setName ("BYPASS");
    bypass.setBounds (0, 0, 120, 30);
    bypass.setToggleState (true, juce::dontSendNotification);

    Look look;
    // At scale 1 the LED spans x 10..17 around y 15; at scale 2, x 20..34.
    look.uiScale = 1.0f;
    EXPECT_LE (colourDistance (drawToggle (look, bypass).getPixelAt (13, 15), mv::palette::GREEN), 2);
    EXPECT_GT (colourDistance (drawToggle (look, bypass).getPixelAt (27, 15), mv::palette::GREEN), 40);
    look.uiScale = 2.0f;
    EXPECT_LE (colourDistance (drawToggle (look, bypass).getPixelAt (27, 15), mv::palette::GREEN), 2);
    bypass.setToggleState (false, juce::dontSendNotification);
    EXPECT_LE (colourDistance (drawToggle (look, bypass).getPixelAt (27, 15), mv::palette::MUTED), 2);

    // Narrower than roundToInt (27 x scale): the text rectangle is empty, so only the LED shows.
    look.uiScale = 1.0f;
    // 26 px is below roundToInt (27 x 1) = 27.
    bypass.setBounds (0, 0, 26, 30);
    bypass.setButtonText ("BYPASS");
    const auto withText = drawToggle (look, bypass);
    bypass.setButtonText ("");
    const auto withoutText = drawToggle (look, bypass);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 26; ++x)
            ASSERT_EQ (withText.getPixelAt (x, y), withoutText.getPixelAt (x, y));
}

//==============================================================================
TEST (TirelLook, ComboBoxChevronScalesAndShowsTheEnabledState)
{
    // Combo box body fill, used as the background when finding the chevron's ink.
    const juce::Colour body { 0xff17181e };
    juce::ComboBox box;
    box.setBounds (0, 0, 200, 40);

    for (auto s : { 1.0f, 3.0f })
    {
        SCOPED_TRACE (s);
        Look look;
        look.uiScale = s;

        for (auto enabled : { true, false })
        {
            box.setEnabled (enabled);
            const auto image = render (200, 40, [&] (juce::Graphics& g) { look.drawComboBox (g, 200, 40, false, 0, 0, 0, 0, box); });

            // The chevron is centred 14 x s px from the right edge and spans about 8 s by 4 s,
            // with 3 px allowed for antialiasing.
            const auto cx = 200.0f - 14.0f * s;
            const auto ink = inkBounds (image, body, 12, { 100, 4, 96, 32 });
            EXPECT_NEAR (ink.toFloat().getCentreX(), cx, 1.0f);
            EXPECT_GE (ink.getWidth(), 8.0f * s);
            EXPECT_LE (ink.getWidth(), 8.0f * s + 3.0f);
            EXPECT_GE (ink.getHeight(), 4.0f * s);
            EXPECT_LE (ink.getHeight(), 4.0f * s + 3.0f);

            // The most strongly drawn chevron pixel tells its colour.
            juce::Colour strongest = body;
            for (int y = ink.getY(); y < ink.getBottom(); ++y)
                for (int x = ink.getX(); x < ink.getRight(); ++x)
                    if (colourDistance (image.getPixelAt (x, y), body) > colourDistance (strongest, body))
                        strongest = image.getPixelAt (x, y);

            const auto expected = enabled ? mv::palette::MUTED : mv::palette::BRONZE;
            const auto other = enabled ? mv::palette::BRONZE : mv::palette::MUTED;
            // Antialiasing blends the chevron with the body, so the colour is only required to lie
            // nearer the expected palette colour than the other.
            EXPECT_LT (colourDistance (strongest, expected), colourDistance (strongest, other));
        }
    }

    Look look;
    // isButtonDown true draws the pressed body fill, checked well away from the chevron.
    const auto pressed = render (200, 40, [&] (juce::Graphics& g) { look.drawComboBox (g, 200, 40, true, 0, 0, 0, 0, box); });
    EXPECT_LE (colourDistance (pressed.getPixelAt (20, 20), juce::Colour (0xff302a39)), 1);
}

TEST (TirelLook, ComboBoxFontFollowsTheUiScale)
{
    Look look;
    juce::ComboBox box;
    // Before any uiScale is set the combo font is the 12 px design size; afterwards it is 12 x s.
    EXPECT_FLOAT_EQ (look.getComboBoxFont (box).getHeight(), 12.0f); // before any layout: the design size

    for (auto s : { 0.675f, 21.0f / 32.0f, 1.125f })
    {
        look.uiScale = s;
        EXPECT_FLOAT_EQ (look.getComboBoxFont (box).getHeight(), 12.0f * s);
    }
}

//==============================================================================
namespace
{
// Symmetric about straight up: 2.4 rad is about 137.5 degrees either side, a sweep of about 275
// degrees.
constexpr float startAngle = -2.4f;
constexpr float endAngle = 2.4f;

juce::Image drawKnob (Look& look, const juce::String& paramID, float position)
{
    // The slider name is the parameter ID, which selects the knob's accent colour.
    juce::Slider slider;
    slider.setName (paramID);
    return render (200, 200, [&] (juce::Graphics& g)
                   { look.drawRotarySlider (g, 0, 0, 200, 200, position, startAngle, endAngle, slider); });
}

// For a 200 x 200 knob: r = 0.41 x 184, centre (100, 100).
constexpr float knobRadius = 0.41f * 184.0f;

juce::Point<int> pixelAt (float angle, float distance)
{
    // Angle 0 points straight up and grows clockwise, since screen y grows downwards; the result
    // is floored to a pixel.
    return { (int) std::floor (100.0f + distance * std::sin (angle)), (int) std::floor (100.0f - distance * std::cos (angle)) };
}
} // namespace

TEST (TirelLook, KnobAccentFollowsTheParameterAndTheValueArcFollowsThePosition)
{
    struct Case
    {
        const char* paramID;
        juce::Colour accent;
    };

    Look look;
    // 100 - 77.44 = 22.56, so the sampled pixel is (100, 22).
    const auto top = pixelAt (0.0f, knobRadius + 2.0f); // on the arc, straight up

    for (const auto& c : { Case { "bassamount", mv::palette::GOLD }, Case { "monobass", mv::palette::ORANGE },
                           Case { "air", mv::palette::GREEN }, Case { "input", mv::palette::ORANGE },
                           Case { "drive", mv::palette::GREEN }, Case { "mix", mv::palette::GOLD },
                           Case { "clarityfreq", mv::palette::ORANGE }, Case { "harmonicsamount", mv::palette::GREEN } })
    {
        SCOPED_TRACE (c.paramID);
        EXPECT_LE (colourDistance (drawKnob (look, c.paramID, 1.0f).getPixelAt (top.x, top.y), c.accent), 2);
        // At position 0 the arc's top shows the unlit track colour; at 1 it shows the accent.
        EXPECT_LE (colourDistance (drawKnob (look, c.paramID, 0.0f).getPixelAt (top.x, top.y), juce::Colour (0xff40372b)), 2);
    }

    // Between the arc and the scale there is nothing; the scale's middle major tick sits above it.
    const auto image = drawKnob (look, "mix", 0.3f);
    EXPECT_EQ (image.getPixelAt (100, 18).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (100, 13).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (99, 13).getAlpha(), 0);
}

TEST (TirelLook, KnobPointerFollowsTheValueAndCapComesFromTheImageWhenSet)
{
    Look look;
    // Opposite the pointer's position-0 direction and halfway out, where the pointer cannot cover
    // the cap.
    const auto capPixel = pixelAt (startAngle + juce::MathConstants<float>::pi, knobRadius * 0.5f);

    for (auto position : { 0.0f, 0.25f, 1.0f })
    {
        SCOPED_TRACE (position);
        // For 0.25 this is -2.4 + 0.25 x 4.8 = -1.2 rad.
        const auto angle = startAngle + position * (endAngle - startAngle);
        const auto image = drawKnob (look, "output", position);

        // The dot at the pointer's inner end, 8 px out along the value angle.
        const auto dot = pixelAt (angle, 8.0f);
        EXPECT_LE (colourDistance (image.getPixelAt (dot.x, dot.y), mv::palette::INK), 2);
        const auto alongPointer = pixelAt (angle, knobRadius * 0.5f);
        // Looser than at the dot because the thin pointer is antialiased along its length.
        EXPECT_LT (colourDistance (image.getPixelAt (alongPointer.x, alongPointer.y), mv::palette::INK), 60);
    }

    // Procedural cap: a grey metal, opaque.
    const auto procedural = drawKnob (look, "output", 0.0f).getPixelAt (capPixel.x, capPixel.y);
    EXPECT_EQ (procedural.getAlpha(), 255);
    // Red and blue within 20 of each other marks a grey with no strong tint.
    EXPECT_LE (std::abs (procedural.getRed() - procedural.getBlue()), 20);

    // Image cap: stretched into the square of side 2 (r - 7) + 8 around the centre; the pointer stays on top.
    look.setSkinImages (solidImage (30, 30, juce::Colours::blue), {}, {});
    const auto withCap = drawKnob (look, "output", 0.0f);
    EXPECT_LE (colourDistance (withCap.getPixelAt (capPixel.x, capPixel.y), juce::Colours::blue), 1);
    // (2 x (75.44 - 7) + 8) / 2 = 72.44, so the cap spans x 27.56 to 172.44; pixels 28 and 171 lie
    // inside, 25 and 174 outside.
    const auto capHalf = (2.0f * (knobRadius - 7.0f) + 8.0f) / 2.0f;
    EXPECT_LE (colourDistance (withCap.getPixelAt ((int) (100.0f - capHalf) + 1, 100), juce::Colours::blue), 1);
    EXPECT_NE (withCap.getPixelAt ((int) (100.0f - capHalf) - 2, 100), juce::Colours::blue);
    EXPECT_LE (colourDistance (withCap.getPixelAt ((int) (100.0f + capHalf) - 1, 100), juce::Colours::blue), 1);
    EXPECT_NE (withCap.getPixelAt ((int) (100.0f + capHalf) + 2, 100), juce::Colours::blue);
    // The pointer's inner dot at the start angle must still be INK, drawn over the image cap.
    const auto dot = pixelAt (startAngle, 8.0f);
    EXPECT_LE (colourDistance (withCap.getPixelAt (dot.x, dot.y), mv::palette::INK), 2);
}
