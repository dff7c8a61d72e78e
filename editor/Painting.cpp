/*
 * Paints the whole faceplate: background, brand lettering, main panel, header, titled section
 * panels, meters, footer and screws. paint() first stretches the backdrop over the component in
 * pixels. It then installs a scale-and-translate transform from computeUiScale() and
 * designOrigin(), after which every coordinate is in the 1440 by 850 design space. The shared
 * helpers in mv (fitted text, section title geometry, screws) serve both this file and the meter
 * painting. Painting runs back to front, so later steps such as the meters and screws draw over
 * the panels.
 */
#include "editor/PluginEditor.h"
#include "editor/Layout.h"
#include "editor/Painting.h"
#include "editor/Palette.h"

namespace mv
{
namespace
{
    const char* const upperSectionTitles[] { "INPUT", "BASS SOUND", "BASS COMP", "MID-IN TUNE", "LC-EQ / INTENSITY",
                                             "STEREO EXPANDER" };
    const char* const lowerSectionTitles[] { "HARMONICS EXTENSION", "MONO MAKER", "CORRELATION", "OUTPUT" };

    // Builds a font of the given height and style, with extra kerning given as a fraction of the
    // height, for the spaced-out brand and tagline texts.
    juce::Font kernedFont (float height, const char* style, float kerning)
    {
        juce::Font font (juce::FontOptions (height).withStyle (style));
        font.setExtraKerningFactor (kerning);
        return font;
    }

    // Sets a linear (non-radial) two-point gradient; the caller then fills a shape with it.
    void fillLinear (juce::Graphics& g, juce::Colour c1, juce::Point<float> p1, juce::Colour c2, juce::Point<float> p2)
    {
        g.setGradientFill (juce::ColourGradient (c1, p1, c2, p2, false));
    }
} // namespace

void drawTextWithFont (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> r, float height,
                       juce::Colour colour, juce::Justification justification, const juce::String& styleName)
{
    g.setColour (colour);
    g.setFont (juce::Font (juce::FontOptions (height).withStyle (styleName)));
    // Allows one line at most; drawFittedText may squash or shorten text that doesn't fit r.
    g.drawFittedText (text, r, justification, 1);
}

SectionTitleLayout sectionTitleLayout (juce::Rectangle<int> r, const juce::String& title)
{
    SectionTitleLayout layout;
    // The text width is estimated at 8 units per character plus 18, capped so that 18-unit margins
    // remain. For INPUT in a 200-wide section, w = 58 and tx = x + 71. The left rule then runs x +
    // 18 to x + 63, and the right rule x + 137 to x + 182.
    const auto w = juce::jmin (juce::roundToInt (8 * title.length() + 18), r.getWidth() - 36);
    const auto tx = r.getX() + r.getWidth() / 2 - w / 2;

    layout.textBox = { tx, r.getY() + 13, w, 23 };
    layout.ruleY = r.getY() + 25;
    layout.leftRuleStart = r.getX() + 18;
    layout.leftRuleEnd = tx - 8;
    layout.rightRuleStart = tx + w + 8;
    layout.rightRuleEnd = r.getRight() - 18;
    return layout;
}

void drawSectionTitle (juce::Graphics& g, juce::Rectangle<int> section, const juce::String& title)
{
    const auto layout = sectionTitleLayout (section, title);

    g.setColour (palette::BRONZE.withAlpha (0.7f));
    // A long title in a narrow section can push a rule's start past its end; such a rule is
    // skipped rather than drawn backwards.
    if (layout.leftRuleStart < layout.leftRuleEnd)
        g.drawHorizontalLine (layout.ruleY, (float) layout.leftRuleStart, (float) layout.leftRuleEnd);
    if (layout.rightRuleStart < layout.rightRuleEnd)
        g.drawHorizontalLine (layout.ruleY, (float) layout.rightRuleStart, (float) layout.rightRuleEnd);

    drawTextWithFont (g, title, layout.textBox, 12.5f, palette::INK, juce::Justification::centred, "Light");
}

void drawScrew (juce::Graphics& g, juce::Point<float> c)
{
    // The gradient's centre is the head's top-left corner, so the head is lit from the top left.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff776547), c.x - 9.0f, c.y - 9.0f,
                                             juce::Colour (0xff211a12), c.x + 9.0f, c.y + 9.0f, true));
    // Layers, bottom to top: gradient head, pale rim, dark recess, recess rim, and a slot from
    // lower left to upper right.
    g.fillEllipse (c.x - 9.0f, c.y - 9.0f, 18.0f, 18.0f);

    g.setColour (juce::Colour (0x94b49b69));
    g.drawEllipse (c.x - 8.0f, c.y - 8.0f, 16.0f, 16.0f, 0.8f);

    g.setColour (juce::Colour (0xff080705));
    g.fillEllipse (c.x - 6.0f, c.y - 6.0f, 12.0f, 12.0f);
    g.setColour (juce::Colour (0xff8b7652));
    g.drawEllipse (c.x - 6.0f, c.y - 6.0f, 12.0f, 12.0f, 0.7f);

    g.setColour (juce::Colour (0xffb9a376));
    g.drawLine (c.x - 4.0f, c.y + 2.5f, c.x + 4.0f, c.y - 2.5f, 1.2f);
}
} // namespace mv

//==============================================================================
void PelvoTirelAudioProcessorEditor::paint (juce::Graphics& g)
{
    using namespace mv::palette;
    using juce::Colour;
    using juce::Justification;

    g.fillAll (BLACK);

    // The backdrop is drawn before the transform, so it covers the whole window in pixels,
    // including any margins around the centred design area.
    if (backdropImage.isValid())
        g.drawImage (backdropImage, juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight()),
                     juce::RectanglePlacement::stretchToFit);

    // From here on, a design point p lands at p * s + origin in pixels, so every literal
    // coordinate below is in design units.
    const auto s = computeUiScale();
    const auto origin = designOrigin();
    g.addTransform (juce::AffineTransform::scale (s).translated ((float) origin.x, (float) origin.y));

    // The texture is optional: without it the panels keep their plain gradients.
    auto fillTextured = [this, &g] (float opacity, juce::Rectangle<float> r, float radius)
    {
        if (! faceplateTexture.isValid())
            return;

        g.setTiledImageFill (faceplateTexture, 0, 0, opacity);
        g.fillRoundedRectangle (r, radius);
    };

    // Two adjacent one-unit lines, bronze then shadow, read as a cut groove.
    auto drawGroove = [&g] (int x, int yTop, int yBottom)
    {
        g.setColour (BRONZE.withAlpha (0.62f));
        g.drawVerticalLine (x, (float) yTop, (float) yBottom);
        g.setColour (SHADOW.withAlpha (0.8f));
        g.drawVerticalLine (x + 1, (float) yTop, (float) yBottom);
    };

    auto drawHeaderSeparator = [&g] (int x)
    {
        g.setColour (BRONZE.withAlpha (0.7f));
        g.fillRect (juce::Rectangle<float> ((float) x, 94.0f, 1.0f, 28.0f));
    };

    // Each panel gets a vertical gradient base, optional texture inset by one unit, a bronze
    // outline, an inner shadow ring two units in, and finally its title. The jmax calls stop the
    // inset rectangles from getting negative sizes on tiny sections.
    auto drawSectionPanel = [&] (juce::Rectangle<int> section, const char* title)
    {
        const auto r = section.toFloat();
        mv::fillLinear (g, Colour (0xff241d15), { r.getX(), r.getY() }, Colour (0xff13110e), { r.getX(), r.getBottom() });
        g.fillRoundedRectangle (r, 6.0f);
        fillTextured (0.32f, { r.getX() + 1.0f, r.getY() + 1.0f, juce::jmax (0.0f, r.getWidth() - 2.0f),
                               juce::jmax (0.0f, r.getHeight() - 2.0f) }, 5.0f);
        g.setColour (BRONZE.withAlpha (0.85f));
        g.drawRoundedRectangle (r, 6.0f, 0.9f);
        g.setColour (SHADOW.withAlpha (0.9f));
        g.drawRoundedRectangle ({ r.getX() + 2.0f, r.getY() + 2.0f, juce::jmax (0.0f, r.getWidth() - 4.0f),
                                  juce::jmax (0.0f, r.getHeight() - 4.0f) }, 5.0f, 0.8f);
        mv::drawSectionTitle (g, section, title);
    };

    // Lower-row elements are placed relative to b, the upper row's bottom edge, so they move with
    // it.
    const auto b = upperRowBottom();

    // Crown
    juce::Path crown;
    crown.startNewSubPath (701.0f, 16.0f);
    crown.lineTo (704.0f, 4.0f);
    crown.lineTo (715.0f, 12.0f);
    crown.lineTo (720.0f, 2.0f);
    crown.lineTo (726.0f, 12.0f);
    crown.lineTo (737.0f, 4.0f);
    crown.lineTo (739.0f, 16.0f);
    crown.closeSubPath();
    g.setColour (GOLD.withAlpha (0.88f));
    g.fillPath (crown);

    // Brand lettering
    g.setColour (Colour (0xffeadbb8).withAlpha (0.94f));
    g.setFont (mv::kernedFont (29.0f, "Bold", 0.045f));
    g.drawFittedText ("MARSEL", { 530, 16, 380, 34 }, Justification::centred, 1, 0.0f);

    g.setColour (Colour (0xffc9b88e).withAlpha (0.9f));
    g.setFont (mv::kernedFont (9.5f, "Bold", 0.36f));
    g.drawFittedText ("S O U N D   S Y S T E M", { 590, 48, 260, 14 }, Justification::centred, 1);

    // Glows
    g.setGradientFill (juce::ColourGradient (GOLD.withAlpha (0.17f), 720.0f, 761.0f, BLACK.withAlpha (0.0f),
                                             720.0f, 511.0f, true));
    // The radial gold glow is centred at (720, 761) and fades to transparent 250 units above; the
    // ellipse bounds where it is filled.
    g.fillEllipse (240.0f, 601.0f, 960.0f, 320.0f);
    mv::fillLinear (g, Colour (0xff9b7440).withAlpha (0.19f), { 0.0f, 803.0f }, BLACK.withAlpha (0.0f), { 0.0f, 845.0f });
    g.fillRect (juce::Rectangle<float> (0.0f, 772.0f, 1440.0f, 78.0f));

    // Main panel
    g.setColour (SHADOW.withAlpha (0.8f));
    g.fillRoundedRectangle (37.0f, 74.0f, 1366.0f, 707.0f, 13.0f);
    mv::fillLinear (g, Colour (0xff514532), { 37.0f, 69.0f }, Colour (0xff15120e), { 1403.0f, 776.0f });
    g.fillRoundedRectangle (37.0f, 69.0f, 1366.0f, 707.0f, 13.0f);
    fillTextured (0.2f, { 38.0f, 70.0f, 1364.0f, 705.0f }, 12.0f);
    g.setColour (Colour (0xff070604));
    g.drawRoundedRectangle (39.0f, 71.0f, 1362.0f, 703.0f, 12.0f, 2.0f);
    g.setColour (PALEGOLD.withAlpha (0.55f));
    g.drawRoundedRectangle (42.0f, 74.0f, 1356.0f, 697.0f, 10.0f, 0.8f);

    // Side rails
    for (auto x : { 42.0f, 1362.0f })
    {
        mv::fillLinear (g, Colour (0xff887450), { x, 173.0f }, Colour (0xff282117), { x + 36.0f, 173.0f });
        g.fillRoundedRectangle (x, 173.0f, 36.0f, 542.0f, 4.0f);
        g.setColour (Colour (0xff080705));
        g.drawRoundedRectangle (x + 2.0f, 175.0f, 32.0f, 538.0f, 3.0f, 0.8f);
    }

    // Header band
    mv::fillLinear (g, Colour (0xff100e0b), { 43.0f, 74.0f }, Colour (0xff211b14), { 43.0f, 166.0f });
    g.fillRoundedRectangle (43.0f, 74.0f, 1354.0f, 92.0f, 7.0f);
    fillTextured (0.26f, { 44.0f, 75.0f, 1352.0f, 90.0f }, 6.0f);
    g.setColour (BRONZE.withAlpha (0.8f));
    g.drawRoundedRectangle (43.0f, 74.0f, 1354.0f, 92.0f, 7.0f, 1.0f);

    // Header texts
    mv::drawTextWithFont (g, "PRESET", { 150, 97, 100, 14 }, 9.5f, MUTED, Justification::centredLeft, "Regular");
    mv::drawTextWithFont (g, "M A R S E L", { 468, 91, 240, 39 }, 37.0f, INK, Justification::centredRight, "Light");
    mv::drawTextWithFont (g, "V E R A N T I C", { 725, 91, 265, 39 }, 34.0f, GOLD, Justification::centredLeft, "Light");
    g.setColour (MUTED);
    g.setFont (mv::kernedFont (13.0f, "Light", 0.12f));
    g.drawFittedText ("A D V A N C E D   P S Y C H O A C O U S T I C   E N H A N C E R", { 390, 136, 660, 16 },
                      Justification::centred, 1);

    // A/B label and separators, following the buttons wherever the layout put them
    const auto slotA = editorToDesign (slotAButton.getBounds());
    const auto analyze = editorToDesign (analyzeButton.getBounds());
    const auto slotB = editorToDesign (slotBButton.getBounds());
    const auto redo = editorToDesign (redoButton.getBounds());
    const auto hq = editorToDesign (hqToggle.getBounds());
    mv::drawTextWithFont (g, "A / B", { slotA.getX() - 1, 86, 57, 12 }, 8.5f, MUTED, Justification::centred, "Bold");
    drawHeaderSeparator (slotA.getX() - 10);
    drawHeaderSeparator (analyze.getRight() + 4);
    drawHeaderSeparator (slotB.getRight() + 10);
    drawHeaderSeparator (redo.getRight() + 10);
    drawHeaderSeparator (hq.getRight() + 9);

    // Sections
    for (int i = 0; i < 6; ++i)
        drawSectionPanel (upperSectionBounds (i), mv::upperSectionTitles[i]);

    g.setColour (PALEGOLD.withAlpha (0.54f));
    // Accent lines at x 48 and 1391 run from the top of the upper row to the bottom of the lower
    // row.
    g.drawVerticalLine (48, (float) upperSectionBounds (0).getY(), (float) lowerSectionBounds (0).getBottom());
    g.drawVerticalLine (1391, (float) upperSectionBounds (0).getY(), (float) lowerSectionBounds (3).getBottom());

    for (int j = 0; j < 4; ++j)
        drawSectionPanel (lowerSectionBounds (j), mv::lowerSectionTitles[j]);

    drawGroove (261, b + 50, 695);
    drawGroove (1093, b + 49, 693);
    drawGroove (1175, b + 49, 693);
    drawGroove (1256, b + 49, 693);

    // Range labels, the GR box and the meters paint after the panels so they sit on top of them.
    paintKnobRangeLabels (g);

    paintGainReductionBox (g);
    paintInputMeter (g, mv::layout::inputMeterArea());
    paintOutputMeter (g, mv::layout::outputMeterArea (b));
    paintCorrelationMeter (g);

    // Footer
    g.setColour (Colour (0xff13110e));
    g.fillRoundedRectangle (24.0f, 720.0f, 1392.0f, 39.0f, 4.0f);
    fillTextured (0.22f, { 25.0f, 721.0f, 1390.0f, 37.0f }, 3.5f);
    g.setColour (BRONZE.withAlpha (0.75f));
    g.drawRoundedRectangle (24.0f, 720.0f, 1392.0f, 39.0f, 4.0f, 0.8f);
    mv::drawTextWithFont (g, "Psychoacoustic Processing    |    Musical Depth    |    Analog Feel    |    Modern Clarity",
                          { 86, 730, 520, 16 }, 8.0f, MUTED, Justification::centredLeft, "Regular");
    mv::drawTextWithFont (g, "H E A R   A   W I D E R   R E A L I T Y", { 510, 729, 420, 17 }, 9.0f, GOLD,
                          Justification::centred, "Bold");
    g.setColour (GOLD.withAlpha (0.78f));
    g.fillRect (juce::Rectangle<float> (470.0f, 738.0f, 30.0f, 1.0f));
    g.fillRect (juce::Rectangle<float> (940.0f, 738.0f, 30.0f, 1.0f));
    mv::drawTextWithFont (g, "VST3   |   64-BIT   |   OVERSAMPLING", { 1090, 730, 292, 16 }, 8.0f, MUTED,
                          Justification::centredRight, "Bold");
    // The footer dot follows the HQ toggle state as of this paint.
    g.setColour (hqToggle.getToggleState() ? GOLD : PALEGOLD);
    g.fillEllipse (1384.0f, 735.0f, 8.0f, 8.0f);

    // Screws
    for (auto c : { juce::Point<float> (49.0f, 81.0f), { 1391.0f, 81.0f }, { 49.0f, 773.0f }, { 1391.0f, 773.0f },
                    { 62.0f, 183.0f }, { 1378.0f, 183.0f }, { 62.0f, (float) (b + 19) }, { 1378.0f, 701.0f } })
        mv::drawScrew (g, c);
}
