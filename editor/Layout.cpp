/*
 * Maps a fixed design canvas onto the editor window and places every control on it. The canvas is
 * scaled uniformly to fit with a margin, then centred. Each component is positioned in design
 * units and converted with designToEditor, so resized only ever deals in design coordinates. The
 * six upper and four lower sections come from base widths scaled by a fixed factor, and the lower
 * row, the meter area and the repaint regions are all placed relative to the upper row's bottom
 * edge.
 */
#include "editor/PluginEditor.h"
#include "editor/Layout.h"

namespace mv::layout
{
float uiScaleFor (int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;
    // Takes 90 % of the tighter of the two axis ratios, so the canvas fits both ways with a
    // margin. The 0.1 floor keeps pixelsToDesign from dividing by zero on a collapsed window.
    return juce::jmax (0.1f, 0.9f * juce::jmin (h / (float) designHeight, w / (float) designWidth));
}

juce::Point<int> designOriginFor (int width, int height, float scale)
{
    // Integer division truncates toward zero, which matters for windows smaller than the design area.
    return { (width - juce::roundToInt ((float) designWidth * scale)) / 2,
             (height - juce::roundToInt ((float) designHeight * scale)) / 2 };
}

juce::Rectangle<int> designToPixels (juce::Rectangle<int> r, float s, juce::Point<int> origin)
{
    // Position and size are rounded separately, so a right edge can land one pixel away from the
    // rounded scaled edge.
    return { origin.x + juce::roundToInt ((float) r.getX() * s),
             origin.y + juce::roundToInt ((float) r.getY() * s),
             juce::roundToInt ((float) r.getWidth() * s),
             juce::roundToInt ((float) r.getHeight() * s) };
}

juce::Rectangle<int> pixelsToDesign (juce::Rectangle<int> r, float s, juce::Point<int> origin)
{
    // The inverse of designToPixels; because both directions round, a round trip can be off by one
    // unit.
    return { juce::roundToInt ((float) (r.getX() - origin.x) / s),
             juce::roundToInt ((float) (r.getY() - origin.y) / s),
             juce::roundToInt ((float) r.getWidth() / s),
             juce::roundToInt ((float) r.getHeight() / s) };
}

juce::Rectangle<int> inputMeterArea()
{
    return { 94, 381, 139, 110 };
}

juce::Rectangle<int> outputMeterArea (int b)
{
    // The bottom edge stays at b + 47 + 655 - b = 702 whatever b is; only the top moves.
    return { 1264, b + 47, 81, 655 - b };
}

std::array<juce::Rectangle<int>, 4> liveRepaintRegions (int b)
{
    // Rectangles in design units. As in outputMeterArea, the last two keep fixed bottoms at 701
    // and 711 while their tops follow b.
    return { juce::Rectangle<int> { 96, 365, 135, 130 },
             juce::Rectangle<int> { 495, 424, 112, 27 },
             juce::Rectangle<int> { 687, b + 61, 262, 640 - b },
             juce::Rectangle<int> { 1260, b + 43, 93, 668 - b } };
}
} // namespace mv::layout

namespace
{
// Each base width is scaled by 1.252 for the upper row or 1.260 for the lower row in integer
// maths, so 127 × 1252 / 1000 truncates to 159.
constexpr int upperBaseWidths[] { 127, 165, 151, 269, 140, 148 };
constexpr int lowerBaseWidths[] { 284, 180, 227, 309 };
constexpr int rowLeft = 84;
constexpr int sectionGap = 4;
constexpr int upperRowY = 171;
constexpr int upperRowHeight = 335;
constexpr int lowerRowBottom = 713;
} // namespace

//==============================================================================
float PelvoTirelAudioProcessorEditor::computeUiScale() const
{
    return mv::layout::uiScaleFor (getWidth(), getHeight());
}

juce::Point<int> PelvoTirelAudioProcessorEditor::designOrigin() const
{
    return mv::layout::designOriginFor (getWidth(), getHeight(), computeUiScale());
}

juce::Rectangle<int> PelvoTirelAudioProcessorEditor::designToEditor (juce::Rectangle<int> r) const
{
    return mv::layout::designToPixels (r, computeUiScale(), designOrigin());
}

juce::Rectangle<int> PelvoTirelAudioProcessorEditor::editorToDesign (juce::Rectangle<int> r) const
{
    return mv::layout::pixelsToDesign (r, computeUiScale(), designOrigin());
}

juce::Rectangle<int> PelvoTirelAudioProcessorEditor::upperSectionBounds (int index)
{
    int x = rowLeft;
    // Each section starts after all earlier sections plus a 4-unit gap, so section 1 starts at 84
    // + 159 + 4 = 247.
    for (int k = 0; k < index; ++k)
        x += upperBaseWidths[k] * 1252 / 1000 + sectionGap;

    return { x, upperRowY, upperBaseWidths[index] * 1252 / 1000, upperRowHeight };
}

juce::Rectangle<int> PelvoTirelAudioProcessorEditor::lowerSectionBounds (int index)
{
    int x = rowLeft;
    for (int k = 0; k < index; ++k)
        x += lowerBaseWidths[k] * 1260 / 1000 + sectionGap;

    // The lower row starts 7 units below the upper row, which ends at 171 + 335 = 506, so y is 513
    // and the height is 713 - 513 = 200.
    const auto y = upperRowBottom() + 7;
    return { x, y, lowerBaseWidths[index] * 1260 / 1000, lowerRowBottom - y };
}

int PelvoTirelAudioProcessorEditor::upperRowBottom()
{
    return upperSectionBounds (0).getBottom();
}

//==============================================================================
void PelvoTirelAudioProcessorEditor::resized()
{
    const auto s = computeUiScale();
    look.uiScale = s; // before anything moves, so children draw at the new scale

    auto placeScaled = [this] (juce::Component& component, juce::Rectangle<int> r)
    {
        component.setBounds (designToEditor (r));
    };

    auto placeCentredKnob = [this] (const juce::String& paramID, juce::Rectangle<int> section, int size, int centreY)
    {
        // The rectangle is size wide and size + 18 tall, the extra 18 holding the value text,
        // centred on the section's middle and on centreY.
        setKnobBounds (paramID, { section.getX() + section.getWidth() / 2 - size / 2,
                                  centreY - (size + 18) / 2, size, size + 18 });
    };

    auto centreX = [] (juce::Rectangle<int> section) { return section.getX() + section.getWidth() / 2; };

    // Header
    placeScaled (menuButton, { 78, 94, 30, 28 });
    placeScaled (presetBox, { 150, 113, 286, 31 });
    placeScaled (prevPresetButton, { 384, 115, 24, 27 });
    placeScaled (nextPresetButton, { 409, 115, 25, 27 });
    placeScaled (settingsButton, { 1341, 96, 28, 27 });
    placeScaled (hqToggle, { 1260, 96, 52, 27 });
    placeScaled (redoButton, { 1213, 96, 28, 27 });
    placeScaled (undoButton, { 1177, 96, 28, 27 });
    placeScaled (slotAButton, { 1086, 98, 27, 22 });
    placeScaled (slotBButton, { 1115, 98, 27, 22 });
    placeScaled (analyzeButton, { 1009, 96, 72, 27 });

    // Upper row
    const auto s0 = upperSectionBounds (0);
    const auto s1 = upperSectionBounds (1);
    const auto s2 = upperSectionBounds (2);
    const auto s3 = upperSectionBounds (3);
    const auto s4 = upperSectionBounds (4);
    const auto s5 = upperSectionBounds (5);

    setKnobBounds ("input", { s0.getX() + 7, s0.getY() + 38, s0.getWidth() - 14, 143 });
    // Section 1 is 206 units wide, so this knob is 176.
    placeCentredKnob ("bassamount", s1, s1.getWidth() - 30, s1.getY() + s1.getHeight() / 2);
    setKnobBounds ("basscomp", { centreX (s2) - 77, s2.getY() + 58, 155, 173 });

    const char* midIds[] { "clarityfreq", "clarity", "midfocus" };
    // Three equal columns with 3 units of padding on each side; jmax stops a narrow section from
    // giving a negative width.
    for (int k = 0; k < 3; ++k)
        setKnobBounds (midIds[k], { s3.getX() + k * (s3.getWidth() / 3) + 3, s3.getY() + 55,
                                    juce::jmax (0, s3.getWidth() / 3 - 6), 190 });

    setKnobBounds ("airfreq", { centreX (s4) - 65, s4.getY() + 37, 130, 148 });
    setKnobBounds ("air", { centreX (s4) - 65, s4.getY() + 185, 130, 148 });
    setKnobBounds ("width", { centreX (s5) - 77, s5.getY() + 62, 154, 172 });

    // Lower row, relative to the upper row's bottom edge
    const auto u = upperRowBottom();
    // With u = 506 this is { 96, 541, 160, 162 }; the 668 - u height keeps the bottom at 703 even
    // if u changes.
    setKnobBounds ("drive", { 96, u + 35, 160, 668 - u });
    placeScaled (oddButton, { 272, u + 50, 74, 30 });
    placeScaled (evenButton, { 354, u + 50, 74, 30 });
    setKnobBounds ("harmonicsamount", { 264, u + 82, 165, 620 - u });
    setKnobBounds ("monobass", { 452, u + 35, 126, 667 - u });
    placeScaled (monoBassOnToggle, { 591, u + 52, 49, 32 });
    placeScaled (monoBassSoloToggle, { 591, u + 89, 49, 30 });
    setKnobBounds ("output", { 971, u + 31, 116, 672 - u });
    setKnobBounds ("mix", { 1101, u + 41, 73, 663 - u });
    setKnobBounds ("outputdrive", { 1182, u + 41, 73, 663 - u });
}
