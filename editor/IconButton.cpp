/*
 * Draws the editor's small icon buttons: an optional skin image, a gold plate on hover or press,
 * and a vector glyph chosen by the index given at construction. The glyph is three lines, a left
 * or right chevron, one of two mirrored arrows, or a spoked ring. It is built from the button's
 * current height, so it scales with the layout, while the width only centres it.
 */
#include "editor/PluginEditor.h"
#include "editor/Palette.h"

using Editor = PelvoTirelAudioProcessorEditor;

Editor::IconButton::IconButton (const juce::String& name, int index)
    : juce::Button (name), iconIndex (index)
{
}

Editor::IconButton::~IconButton() = default;

namespace
{
// The undo arrow for mirror = -1, the redo arrow for mirror = +1: exact mirror images about x = cx.
juce::Path makeHistoryArrow (float cx, float cy, float v, float mirror)
{
    // gx flips the sign of every x offset, so one path gives both arrows, while v alone scales y.
    const auto gx = mirror * v;
    juce::Path p;
    p.startNewSubPath (cx + 7.0f * gx, cy + 4.5f * v);
    p.cubicTo (cx + 10.0f * gx, cy - 4.0f * v, cx - 5.0f * gx, cy - 8.0f * v, cx - 6.0f * gx, cy - 1.5f * v);
    p.lineTo (cx - gx, cy - 1.5f * v);
    p.lineTo (cx - 6.0f * gx, cy - 6.0f * v);
    p.lineTo (cx - 11.0f * gx, cy - 1.5f * v);
    return p;
}

void drawGlyph (juce::Graphics& g, int iconIndex, float width, float height)
{
    const auto cx = width / 2.0f;
    const auto cy = height / 2.0f;
    const auto v = height / 27.0f; // the glyph follows the height only; the width just centres it

    switch (iconIndex)
    {
        case 0:
        {
            // This glyph scales by height/28 rather than the shared height/27, so its lines come
            // out slightly smaller.
            const auto u = height / 28.0f;
            for (auto y : { cy - 5.0f * u, cy, cy + 5.0f * u })
                g.drawLine (cx - 8.0f * u, y, cx + 8.0f * u, y, 1.3f * u);
            break;
        }
        case 1:
            g.drawLine (cx + 2.5f * v, cy - 6.0f * v, cx - 3.5f * v, cy, 1.3f * v);
            g.drawLine (cx - 3.5f * v, cy, cx + 2.5f * v, cy + 6.0f * v, 1.3f * v);
            break;
        case 2:
            g.drawLine (cx - 2.5f * v, cy - 6.0f * v, cx + 3.5f * v, cy, 1.3f * v);
            g.drawLine (cx + 3.5f * v, cy, cx - 2.5f * v, cy + 6.0f * v, 1.3f * v);
            break;
        case 3:
        case 4:
            g.strokePath (makeHistoryArrow (cx, cy, v, iconIndex == 3 ? -1.0f : 1.0f),
                          juce::PathStrokeType (1.4f * v, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
            break;
        case 5:
            for (int k = 0; k < 8; ++k)
            {
                // Eight spokes 45° apart, each running from radius 5v to 9v.
                const auto t = (float) k * juce::MathConstants<float>::twoPi / 8.0f;
                g.drawLine (cx + 5.0f * v * std::cos (t), cy + 5.0f * v * std::sin (t),
                            cx + 9.0f * v * std::cos (t), cy + 9.0f * v * std::sin (t), 1.5f * v);
            }
            g.drawEllipse (cx - 5.0f * v, cy - 5.0f * v, 10.0f * v, 10.0f * v, 1.5f * v);
            g.drawEllipse (cx - 1.8f * v, cy - 1.8f * v, 3.6f * v, 3.6f * v, 1.2f * v);
            break;
        default:
            break;
    }
}
} // namespace

void Editor::IconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    // The body is inset by one pixel on each side; jmax stops a button under 2 px from getting a
    // negative size.
    const juce::Rectangle<float> body (1.0f, 1.0f, juce::jmax (0.0f, W - 2.0f), juce::jmax (0.0f, H - 2.0f));
    const auto enabledFactor = isEnabled() ? 1.0f : 0.28f;
    // Alpha is 1 when pressed, 0.95 when hovered and 0.78 otherwise, times 0.28 when disabled, so
    // an idle disabled glyph is 0.78 × 0.28 ≈ 0.22.
    const auto glyphColour = mv::palette::MUTED.withAlpha ((down ? 1.0f : (highlighted ? 0.95f : 0.78f)) * enabledFactor);

    if (skinImage.isValid())
    {
        // The skin is drawn at 56 % opacity and dimmed further when disabled. Opacity goes back to
        // 1 afterwards so the plate and glyph are not faded.
        g.setOpacity (0.56f * enabledFactor);
        g.drawImage (skinImage, body, juce::RectanglePlacement::stretchToFit);
        g.setOpacity (1.0f);
    }

    // The plate shows hover and press whether or not the button is enabled.
    if (down || highlighted)
    {
        g.setColour (mv::palette::GOLD.withAlpha (down ? 0.16f : 0.08f));
        g.fillRoundedRectangle (body, 3.0f);
    }

    g.setColour (glyphColour);
    drawGlyph (g, iconIndex, W, H);
}
