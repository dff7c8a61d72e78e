/*
 * Draws the editor's text buttons, toggles, combo box and rotary knobs. Accent colours are chosen
 * from the component's name, and for knobs from the slider's name compared against parameter ids.
 * Skin and knob-cap images are drawn when valid; otherwise procedural fills replace them. Text
 * sizes, the chevron and the toggle indicator scale with uiScale, while button insets, outlines
 * and knob ring offsets stay in fixed pixels.
 */
#include "editor/PluginEditor.h"
#include "editor/ImageTrimming.h"
#include "editor/Painting.h"
#include "editor/Palette.h"

using Editor = PelvoTirelAudioProcessorEditor;

namespace
{
// Sizes below the insets clamp at zero rather than producing negative rectangles.
float atLeastZero (float v) noexcept { return juce::jmax (0.0f, v); }
int atLeastZero (int v) noexcept { return juce::jmax (0, v); }

juce::Font makeFont (float height, const char* style)
{
    return juce::Font (juce::FontOptions (height).withStyle (style));
}

// Only these three names get a non-gold accent; every other button falls back to gold.
juce::Colour buttonAccent (const juce::String& name)
{
    if (name == "header-hq" || name == "harmonics-odd")
        return mv::palette::GREEN;
    if (name == "mono-bass-toggle")
        return mv::palette::ORANGE;
    return mv::palette::GOLD;
}

// Names not listed here, including any slider without a parameter id, get gold.
juce::Colour knobAccent (const juce::String& paramID)
{
    if (paramID == "input" || paramID == "clarityfreq" || paramID == "width" || paramID == "monobass")
        return mv::palette::ORANGE;
    if (paramID == "basscomp" || paramID == "airfreq" || paramID == "air" || paramID == "drive"
        || paramID == "harmonicsamount")
        return mv::palette::GREEN;
    return mv::palette::GOLD;
}

// The angle is measured clockwise from twelve o'clock with y pointing down: angle 0 gives (cx, cy
// - d), and pi/2 gives (cx + d, cy).
juce::Point<float> pointAt (float cx, float cy, float angle, float distance)
{
    return { cx + distance * std::sin (angle), cy - distance * std::cos (angle) };
}
} // namespace

Editor::TirelLook::~TirelLook() = default;

void Editor::TirelLook::setSkinImages (juce::Image knobCap, juce::Image buttonSkin, juce::Image iconButtonSkin)
{
    knobCapImage = mv::artwork::trimImageToAlpha (knobCap);
    buttonSkinImage = mv::artwork::trimImageToAlpha (buttonSkin);
    iconButtonSkinImage = mv::artwork::trimImageToAlpha (iconButtonSkin);
}

//==============================================================================
void Editor::TirelLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool highlighted, bool down)
{
    // The body is inset by one pixel on each side; a 60 x 24 button gets the body (1, 1, 58, 22).
    const auto w = button.getWidth();
    const auto wP = atLeastZero ((float) w - 2.0f);
    const auto hP = atLeastZero ((float) button.getHeight() - 2.0f);
    const auto on = button.getToggleState();
    const auto accent = buttonAccent (button.getName());
    const juce::Rectangle<float> body (1.0f, 1.0f, wP, hP);

    // Chosen on the pixel width, so a resize can switch a button between the two skins.
    const auto& skin = w >= 44 ? buttonSkinImage : iconButtonSkinImage;

    if (skin.isValid())
    {
        // A toggled-on button shows its skin brighter; opacity is reset afterwards so that later
        // fills are not dimmed.
        g.setOpacity (on ? 0.78f : 0.55f);
        g.drawImage (skin, body, juce::RectanglePlacement::stretchToFit);
        g.setOpacity (1.0f);
    }
    else
    {
        g.setColour (juce::Colour (on ? 0xff191520u : 0xff101116u));
        g.fillRoundedRectangle (body, 4.0f);
    }

    // Off buttons only get a bronze outline, thicker when hovered; on buttons get an inner accent
    // fill, an accent outline and an outer glow.
    if (! on)
    {
        g.setColour (mv::palette::BRONZE.withAlpha (highlighted ? 0.95f : 0.52f));
        g.drawRoundedRectangle (body, 4.0f, highlighted ? 1.0f : 0.7f);
    }
    else
    {
        g.setColour (accent.withAlpha (down ? 0.3f : 0.2f));
        // For the 60 x 24 example, the inner fill is (4, 4, 52, 16).
        g.fillRoundedRectangle ({ 4.0f, 4.0f, atLeastZero (wP - 6.0f), atLeastZero (hP - 6.0f) }, 3.0f);

        g.setColour (accent.withAlpha (highlighted ? 0.95f : 0.82f));
        g.drawRoundedRectangle ({ 2.0f, 2.0f, atLeastZero (wP - 2.0f), atLeastZero (hP - 2.0f) }, 4.0f, 1.35f);

        // The glow ring lies one pixel outside the component on every side.
        g.setColour (accent.withAlpha ((juce::uint8) 0x33));
        g.drawRoundedRectangle ({ -1.0f, -1.0f, atLeastZero (wP + 4.0f), atLeastZero (hP + 4.0f) }, 5.0f, 2.0f);
    }

    // The press shading is drawn last, over the skin and the accent layers.
    if (down)
    {
        g.setColour (juce::Colour (0x29090806u));
        g.fillRoundedRectangle ({ 3.0f, 3.0f, atLeastZero (wP - 4.0f), atLeastZero (hP - 4.0f) }, 3.0f);
    }
}

void Editor::TirelLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto& name = button.getName();

    // A and B use 8.5, buttons at least 31 px tall use 10, and others use 9.5, each times uiScale;
    // at scale 1.5, 9.5 becomes 14.25.
    auto size = 9.5f * uiScale;
    if (name == "A" || name == "B")
        size = 8.5f * uiScale;
    else if (h >= 31)
        size = 10.0f * uiScale;

    const auto base = button.getToggleState() ? mv::palette::INK : mv::palette::MUTED;
    const auto colour = base.withAlpha (down ? 0.72f : (highlighted ? 1.0f : 0.94f));

    mv::drawTextWithFont (g, button.getButtonText(), { 2, 1, atLeastZero (w - 4), atLeastZero (h - 2) }, size, colour,
                 juce::Justification::centred, "Regular");
}

void Editor::TirelLook::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto wP = atLeastZero ((float) w - 2.0f);
    const auto hP = atLeastZero ((float) h - 2.0f);
    const auto s = uiScale;
    const auto on = button.getToggleState();
    const auto textColour = on ? mv::palette::INK : mv::palette::MUTED;
    const auto& name = button.getName();

    // Toggles reuse the button background, so their on state picks up the same name-based accent.
    drawButtonBackground (g, button, {}, highlighted, down);

    // The HQ and SOLO labels are fixed strings; only the mono-bass toggle and the fallback branch
    // draw the button's own text.
    if (name == "header-hq")
    {
        // The text area leaves about 10 px on the right for the LED.
        mv::drawTextWithFont (g, "HQ", { 1, 0, (int) atLeastZero (wP - 10.0f), atLeastZero (h) }, 9.0f * s, textColour,
                     juce::Justification::centred, "Regular");

        // The LED keeps its pixel size at every window size.
        const auto x = wP + 1.0f - 8.0f;
        // Since hP * 0.5 + 1 equals h / 2, the 5.4 px LED is centred vertically; its left edge
        // lies at w - 9. The 11.4 px halo starts 3 px up and to the left, so it shares the LED's
        // centre.
        const auto y = hP * 0.5f + 1.0f - 2.7f;

        if (on)
        {
            g.setColour (mv::palette::GREEN.withAlpha ((juce::uint8) 0x2e));
            g.fillEllipse (x - 3.0f, y - 3.0f, 11.4f, 11.4f);
        }

        g.setColour (on ? mv::palette::GREEN : mv::palette::BRONZE);
        g.fillEllipse (x, y, 5.4f, 5.4f);
    }
    else if (name == "mono-bass-toggle")
    {
        mv::drawTextWithFont (g, button.getButtonText(), { 2, 1, atLeastZero (w - 4), atLeastZero (h - 2) }, 9.5f * s,
                     textColour, juce::Justification::centred, "Regular");
    }
    else if (name == "mono-bass-solo")
    {
        mv::drawTextWithFont (g, "SOLO", { 2, 1, atLeastZero (w - 4), atLeastZero (h - 2) }, 9.0f * s, textColour,
                     juce::Justification::centred, "Bold");
    }
    else
    {
        g.setColour (on ? mv::palette::GREEN : mv::palette::MUTED);
        // The indicator dot is 7 * s across, starts 10 * s from the left edge and is centred
        // vertically.
        g.fillEllipse (10.0f * s, hP * 0.5f + 1.0f - 3.5f * s, 7.0f * s, 7.0f * s);

        // Not clamped: a toggle narrower than the indicator's inset shows no text.
        const auto textX = juce::roundToInt (23.0f * s);
        mv::drawTextWithFont (g, button.getButtonText(), { textX, 0, w - juce::roundToInt (27.0f * s), h }, 10.0f * s,
                     textColour, juce::Justification::centredLeft, "Bold");
    }
}

//==============================================================================
void Editor::TirelLook::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                      int, int, int, int, juce::ComboBox& box)
{
    const auto s = uiScale;
    const juce::Rectangle<float> body (1.0f, 1.0f, atLeastZero ((float) width - 2.0f),
                                       atLeastZero ((float) height - 2.0f));

    g.setColour (juce::Colour (isButtonDown ? 0xff302a39u : 0xff17181eu));
    g.fillRoundedRectangle (body, 4.0f);
    g.setColour (mv::palette::BRONZE);
    g.drawRoundedRectangle (body, 4.0f, 1.0f);

    // The arrow-button rectangle passed in is ignored; the chevron is placed 14 * s from the right
    // edge, 8 * s wide and 4 * s tall.
    const auto cx = (float) width - 14.0f * s;
    const auto cy = (float) height * 0.5f;
    juce::Path chevron;
    chevron.startNewSubPath (cx - 4.0f * s, cy - 2.0f * s);
    chevron.lineTo (cx, cy + 2.0f * s);
    chevron.lineTo (cx + 4.0f * s, cy - 2.0f * s);

    // The chevron turns bronze when the box is disabled.
    g.setColour (box.isEnabled() ? mv::palette::MUTED : mv::palette::BRONZE);
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font Editor::TirelLook::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (juce::FontOptions (12.0f * uiScale));
}

//==============================================================================
void Editor::TirelLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float position, float startAngle, float endAngle, juce::Slider& slider)
{
    // An 8 px margin on each side makes room for the tick ring. For an 80 x 80 slider, wIn is 64
    // and r is 26.24.
    const auto wIn = (float) juce::jmax (0, width - 16);
    const auto hIn = (float) juce::jmax (0, height - 16);
    const auto r = 0.41f * juce::jmin (wIn, hIn);
    const auto cx = (float) x + 8.0f + wIn / 2.0f;
    const auto cy = (float) y + 8.0f + hIn / 2.0f;
    const auto valueAngle = startAngle + position * (endAngle - startAngle);
    const auto accent = knobAccent (slider.getName());

    // This draws 41 ticks; each fifth one (i = 0, 5, ..., 40) is major, so both ends of the range
    // are major, and major ticks start 2 px closer to the centre.
    for (int i = 0; i <= 40; ++i)
    {
        const auto t = startAngle + ((float) i / 40.0f) * (endAngle - startAngle);
        const auto major = i % 5 == 0;
        const auto inner = pointAt (cx, cy, t, r + (major ? 8.0f : 10.0f));
        const auto outer = pointAt (cx, cy, t, r + 14.0f);
        g.setColour (major ? mv::palette::PALEGOLD.withAlpha (0.85f) : mv::palette::BRONZE.withAlpha (0.5f));
        g.drawLine ({ inner, outer }, major ? 1.2f : 0.7f);
    }

    const juce::PathStrokeType arcStroke (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    // The track spans the whole range and the accent arc runs from the start to the current value,
    // both at radius r + 2.
    track.addCentredArc (cx, cy, r + 2.0f, r + 2.0f, 0.0f, startAngle, endAngle, true);
    g.setColour (juce::Colour (0xff40372bu));
    g.strokePath (track, arcStroke);

    juce::Path value;
    value.addCentredArc (cx, cy, r + 2.0f, r + 2.0f, 0.0f, startAngle, valueAngle, true);
    g.setColour (accent);
    g.strokePath (value, arcStroke);

    // E is the diameter of the inner cap face and capBounds is 4 px larger on every side; with r =
    // 26.24, E is 38.48 and S is 46.48.
    const auto E = 2.0f * (r - 7.0f);
    const auto X = cx - E / 2.0f;
    const auto Y = cy - E / 2.0f;
    const auto S = atLeastZero (E + 8.0f);
    const juce::Rectangle<float> capBounds (X - 4.0f, Y - 4.0f, S, S);

    if (knobCapImage.isValid())
    {
        // The image replaces all of the procedural cap layers in the else branch.
        g.drawImage (knobCapImage, capBounds, juce::RectanglePlacement::stretchToFit);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff777982u), capBounds.getTopLeft(),
                                                 juce::Colour (0xff121318u), capBounds.getBottomRight(), false));
        g.fillEllipse (capBounds);
        g.setColour (mv::palette::SHADOW);
        g.drawEllipse (capBounds, 1.2f);

        g.setColour (juce::Colour (0xb88f9099u));
        g.drawEllipse (X - 2.0f, Y - 2.0f, atLeastZero (S - 4.0f), atLeastZero (S - 4.0f), 0.8f);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff73757fu), cx - 0.1f * r, cy - 0.18f * r,
                                                 juce::Colour (0xff1b1c21u), cx + 0.55f * r, cy + 0.72f * r, true));
        g.fillEllipse (X, Y, E, E);

        const juce::Rectangle<float> gloss (X + 0.2f * E, Y + 0.08f * E, 0.6f * E, 0.58f * E);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x1ff0eff8u), gloss.getCentreX(), gloss.getY(),
                                                 juce::Colour (0x00f0eff8u), gloss.getCentreX(), gloss.getBottom(),
                                                 false));
        g.fillEllipse (gloss);

        g.setColour (juce::Colour (0xff090a0eu));
        g.drawEllipse (X, Y, E, E, 1.8f);
        g.setColour (juce::Colour (0x61a6a8b0u));
        g.drawEllipse (X + 4.0f, Y + 4.0f, atLeastZero (E - 8.0f), atLeastZero (E - 8.0f), 0.8f);
    }

    // The pointer runs from 8 px out to r - 12 px from the centre, with a 4 px dot at its inner
    // end.
    const auto pointerStart = pointAt (cx, cy, valueAngle, 8.0f);
    g.setColour (mv::palette::INK);
    g.drawLine ({ pointerStart, pointAt (cx, cy, valueAngle, r - 12.0f) }, 2.0f);
    g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (pointerStart));
}
