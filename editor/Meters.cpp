/*
 * Turns meter readings into geometry and colours for the level meters, the gain-reduction box and
 * the correlation meter, then draws them. The free functions in mv are plain arithmetic on one
 * reading. The editor's paint methods call them with values the editor keeps, such as
 * outputMeterLeft and shownCorrelation. All coordinates are design units that the caller's
 * transform scales to pixels. The correlation meter's vertical positions hang off
 * upperRowBottom(), while the GR box sits at fixed coordinates from Layout.h.
 */
#include "editor/PluginEditor.h"
#include "editor/Layout.h"
#include "editor/Meters.h"
#include "editor/Painting.h"
#include "editor/Palette.h"
#include "engine/NumberText.h"

#include <cmath>

namespace mv
{
namespace
{
    // The track spans x 702 to 934, so its centre, where correlation 0 lands, is 818.
    constexpr float trackLeft = 702.0f;
    constexpr float trackWidth = 232.0f;
    constexpr float trackCentre = trackLeft + trackWidth * 0.5f;

    const char* const scaleLabels[] { "0", "-6", "-12", "-24", "-48" };
} // namespace

float meterProportion (float level)
{
    if (level > 0.0f) // also false for NaN
    {
        // Worked example: a level of 0.5 gives about -6.02 dB and a proportion of about 0.875;
        // levels at or above 1.0 clamp to 1, and levels below about 0.004 (-48 dB) clamp to 0.
        const auto db = juce::jlimit (-48.0f, 0.0f, 20.0f * std::log10 (level));
        return (db + 48.0f) / 48.0f;
    }

    return 0.0f;
}

float meterSegmentHeight (float barHeight)
{
    // 22.8 is the 19 gaps of meterSegmentGap between 20 segments, so the segments fill the bar
    // exactly; for a 200-unit bar each segment is (200 - 22.8) / 20 = 8.86 units, and below 42.8
    // units the floor of 1 takes over.
    return juce::jmax ((barHeight - 22.8f) / 20.0f, 1.0f);
}

int litMeterSegments (float proportion)
{
    // Rounds to the nearest segment: a proportion of 0.87 gives 17.4 and lights 17 segments.
    return juce::roundToInt (juce::jlimit (0.0f, 1.0f, proportion) * 20.0f);
}

juce::Colour meterSegmentColour (float proportion, int index)
{
    // Amber needs both conditions: at exactly 0.92 only 18 segments (indices 0 to 17) light, so
    // amber first shows from about 0.925, where 19 segments light and index 18 turns amber.
    return proportion > 0.92f && index >= 18 ? palette::AMBER : palette::METERGREEN;
}

void drawMeterBar (juce::Graphics& g, juce::Rectangle<float> r, float p)
{
    const auto h = meterSegmentHeight (r.getHeight());
    const auto lit = litMeterSegments (p);

    g.setColour (juce::Colour (0xff07080b));
    g.fillRoundedRectangle (r, 2.0f);
    g.setColour (palette::BRONZE.withAlpha (0.55f));
    g.drawRoundedRectangle (r, 2.0f, 0.8f);

    for (int i = 0; i < lit; ++i)
    {
        g.setColour (meterSegmentColour (p, i));
        // Segment i's top is bottom - (i + 1)(h + gap) + gap, so segment 0 sits flush on the
        // bottom edge and, with 20 segments, segment 19's top meets the bar's top.
        g.fillRoundedRectangle (r.getX() + 1.5f, r.getBottom() - (float) (i + 1) * (h + meterSegmentGap) + meterSegmentGap,
                                r.getWidth() - 3.0f, h, 0.8f);
    }
}

bool gainReductionLit (float gainReductionDb)
{
    return gainReductionDb >= 0.25f;
}

juce::String gainReductionText (float gainReductionDb)
{
    return numberText (gainReductionDb, 1) + " dB";
}

float correlationPosition (float c)
{
    // Correlation is clamped to -1..1 and mapped linearly: -1 gives 702, 0 gives 818 and +0.5
    // gives 702 + 0.75 * 232 = 876.
    return trackLeft + (juce::jlimit (-1.0f, 1.0f, c) + 1.0f) * 0.5f * trackWidth;
}

juce::Rectangle<float> correlationBar (float c, int b)
{
    const auto xc = correlationPosition (c);
    // The bar starts at whichever of marker and centre is further left: c = 0.5 gives x 818 and
    // width 58, while c = -0.5 gives x 760 and width 58; c = 0 still draws a one-unit sliver.
    return { juce::jmin (xc, trackCentre), (float) (b + 107), juce::jmax (std::abs (xc - trackCentre), 1.0f), 14.0f };
}

juce::Colour correlationBarColour (float c)
{
    // Any negative correlation switches the bar, status text and status colour to their warning
    // forms; zero counts as non-negative.
    return c < 0.0f ? palette::AMBER : palette::METERGREEN;
}

juce::String correlationStatusText (float c)
{
    return c < 0.0f ? "CHECK MONO" : "MONO COMPATIBILITY";
}

juce::Colour correlationStatusColour (float c)
{
    return c < 0.0f ? palette::AMBER : palette::MUTED;
}
} // namespace mv

//==============================================================================
void PelvoTirelAudioProcessorEditor::paintOutputMeter (juce::Graphics& g, juce::Rectangle<int> r)
{
    const auto pL = mv::meterProportion (outputMeterLeft);
    const auto pR = mv::meterProportion (outputMeterRight);

    mv::drawTextWithFont (g, "OUT", { r.getX(), r.getY(), r.getWidth(), 14 }, 8.0f, mv::palette::MUTED,
                          juce::Justification::centred, "Bold");

    const auto top = r.getY() + 18;
    // The bar height has a floor of 32 units, so a very short area still shows a usable bar.
    const auto barHeight = juce::jmax (r.getHeight() - 39, 32);

    const struct { int x; float p; const char* label; } bars[] { { r.getX() + 5, pL, "L" }, { r.getX() + 17, pR, "R" } };
    for (const auto& bar : bars)
    {
        mv::drawMeterBar (g, { (float) bar.x, (float) top, 8.0f, (float) barHeight }, bar.p);
        mv::drawTextWithFont (g, bar.label, { bar.x - 2, r.getBottom() - 16, 12, 12 }, 7.5f, mv::palette::MUTED,
                              juce::Justification::centred, "Bold");
    }

    for (int k = 0; k < 5; ++k)
    {
        // Five ticks are spaced evenly from top to bottom using integer division and are labelled
        // with the scaleLabels entries in order.
        const auto y = top + (k * barHeight) / 4;
        g.setColour (mv::palette::BRONZE.withAlpha (0.75f));
        g.drawHorizontalLine (y, (float) (r.getX() + 27), (float) (r.getX() + 33));
        mv::drawTextWithFont (g, mv::scaleLabels[k], { r.getX() + 33, y - 6, r.getWidth() - 33, 12 }, 7.0f,
                              mv::palette::MUTED, juce::Justification::centredRight, "Regular");
    }
}

void PelvoTirelAudioProcessorEditor::paintInputMeter (juce::Graphics& g, juce::Rectangle<int> r)
{
    const auto pL = mv::meterProportion (inputMeterLeft);
    const auto pR = mv::meterProportion (inputMeterRight);

    const auto top = r.getY() + 4;
    const auto barHeight = r.getHeight() - 22;

    const struct { int x; float p; const char* label; } bars[] { { r.getX() + 30, pL, "L" }, { r.getX() + 50, pR, "R" } };
    for (const auto& bar : bars)
    {
        mv::drawMeterBar (g, { (float) bar.x, (float) top, 11.0f, (float) barHeight }, bar.p);
        mv::drawTextWithFont (g, bar.label, { bar.x - 2, r.getBottom() - 16, 15, 13 }, 8.0f, mv::palette::MUTED,
                              juce::Justification::centred, "Bold");
    }

    for (int k = 0; k < 5; ++k)
    {
        const auto y = top + (k * barHeight) / 4;
        g.setColour (mv::palette::BRONZE.withAlpha (0.8f));
        g.drawHorizontalLine (y, (float) (r.getX() + 62), (float) (r.getX() + 80));
        mv::drawTextWithFont (g, mv::scaleLabels[k], { r.getX() + 80, y - 6, 20, 12 }, 8.0f, mv::palette::MUTED,
                              juce::Justification::centredRight, "Regular");
    }
}

void PelvoTirelAudioProcessorEditor::paintGainReductionBox (juce::Graphics& g)
{
    // The displayed GR value, not a live reading, decides lighting; from 0.25 dB upward the LED
    // halo appears and the LED and number switch to their lit colours.
    const auto lit = mv::gainReductionLit (shownBassGainReductionDb);
    const juce::Rectangle<float> box { mv::layout::grBoxX, mv::layout::grBoxY, mv::layout::grBoxWidth,
                                       mv::layout::grBoxHeight };

    g.setColour (juce::Colour (0xff08090d));
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (mv::palette::BRONZE.withAlpha (0.75f));
    g.drawRoundedRectangle (box, 5.0f, 0.8f);

    if (lit)
    {
        g.setColour (juce::Colour (0x38ed3d4b));
        g.fillEllipse (501.0f, 430.0f, 14.0f, 14.0f);
    }

    g.setColour (juce::Colour (lit ? 0xffff4352 : 0xff54242a));
    g.fillEllipse (504.5f, 433.5f, 7.0f, 7.0f);
    g.setColour (juce::Colour (lit ? 0xffffa0a5 : 0xff80545a));
    g.drawEllipse (503.8f, 432.8f, 8.4f, 8.4f, 0.8f);

    mv::drawTextWithFont (g, "GR", { 513, 426, 22, 23 }, 8.5f, mv::palette::MUTED, juce::Justification::centred, "Bold");
    mv::drawTextWithFont (g, mv::gainReductionText (shownBassGainReductionDb), { 539, 426, 62, 23 }, 9.0f,
                          lit ? juce::Colour (0xffff6873) : mv::palette::INK, juce::Justification::centredRight, "Bold");
}

void PelvoTirelAudioProcessorEditor::paintCorrelationMeter (juce::Graphics& g)
{
    // The shown correlation is read once, so every element in this paint agrees on one value.
    const auto c = shownCorrelation;
    const auto b = upperRowBottom();

    const juce::Rectangle<float> box { 693.0f, (float) (b + 89), 250.0f, 50.0f };
    g.setColour (juce::Colour (0xff08090d));
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (mv::palette::BRONZE);
    g.drawRoundedRectangle (box, 6.0f, 1.0f);

    g.setColour (juce::Colour (0xff1d1e25));
    g.fillRoundedRectangle (mv::trackLeft, (float) (b + 100), mv::trackWidth, 28.0f, 2.0f);

    g.setColour (mv::correlationBarColour (c));
    g.fillRect (mv::correlationBar (c, b));

    const auto xc = mv::correlationPosition (c);
    g.setColour (mv::palette::INK);
    g.fillRect (xc - 1.2f, (float) (b + 102), 2.4f, 24.0f);

    // 61 ticks span the track, and every fifth one is longer; the colour runs ORANGE to AMBER over
    // the left half and AMBER to GREEN over the right half, so tick 30 (correlation 0) is pure
    // AMBER.
    for (int i = 0; i <= 60; ++i)
    {
        const auto x = juce::roundToInt (mv::trackLeft + (float) i * mv::trackWidth / 60.0f);
        const auto length = i % 5 == 0 ? 11 : 7;
        const auto p = (float) i / 60.0f;
        const auto colour = p < 0.5f ? mv::palette::ORANGE.interpolatedWith (mv::palette::AMBER, 2.0f * p)
                                     : mv::palette::AMBER.interpolatedWith (mv::palette::GREEN, 2.0f * (p - 0.5f));
        g.setColour (colour.withAlpha (0.82f));
        g.drawVerticalLine (x, (float) (b + 128 - length), (float) (b + 126));
    }

    const struct { const char* text; int x; int width; juce::Justification justification; } labels[] {
        { "-1", 693, 28, juce::Justification::centredLeft },
        { "-0.5", 726, 40, juce::Justification::centred },
        { "0", 806, 24, juce::Justification::centred },
        { "+0.5", 868, 40, juce::Justification::centred },
        { "+1", 915, 28, juce::Justification::centredRight },
    };
    for (const auto& label : labels)
        mv::drawTextWithFont (g, label.text, { label.x, b + 65, label.width, 14 }, 8.0f, mv::palette::MUTED,
                              label.justification, "Regular");

    mv::drawTextWithFont (g, mv::correlationStatusText (c), { 689, 689, 258, 13 }, 8.5f,
                          mv::correlationStatusColour (c), juce::Justification::centred, "Bold");
}
