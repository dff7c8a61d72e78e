/*
 * Checks how the editor maps its 1440 by 850 design canvas onto the window: the scale taken from
 * the window size, the centred origin, the rounding of design-to-pixel conversion, and where every
 * header, panel and knob control lands. Each fixture test calls sizedTo first, because bounds are
 * set on resize and the look receives the same scale then. Section rectangles and the meter layout
 * helpers are static or free functions, so they are tested without an editor. Expected rectangles
 * are in design units, read back through editorToDesign, which is exact only at scale 1.
 */
#include "EditorTestFixture.h"
#include "editor/Layout.h"

using Rect = juce::Rectangle<int>;

namespace
{
// One row per window size, holding the expected scale and the pixel position of the design
// canvas's top-left corner.
struct ScaleCase
{
    int width, height;
    float scale;
    juce::Point<int> origin;
};
} // namespace

TEST_F (EditorTest, ScaleAndOriginFollowTheWindowSize)
{
    // The expected scales fit 0.9 times the smaller of width/1440 and height/850, floored at 0.1.
    // For 1600 x 945, 0.9 x 1600/1440 = 1.0 is below 0.9 x 945/850 ≈ 1.0006, so the scale is 1.0.
    // The origin is ((1600 - 1440) / 2, (945 - 850) / 2) = (80, 47) after truncation.
    const ScaleCase cases[] {
        { 1080, 638, 0.9f * (1080.0f / 1440.0f), { 54, 32 } },
        { 1600, 945, 1.0f, { 80, 47 } },
        { 1050, 620, 21.0f / 32.0f, { 52, 31 } },
        { 1800, 1063, 1.125f, { 90, 53 } },
        { 0, 0, 0.1f, { -72, -42 } }, // clamped scale; the halving truncates toward zero
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        sizedTo (c.width, c.height);
        EXPECT_FLOAT_EQ (editor->computeUiScale(), c.scale);
        EXPECT_EQ (editor->designOrigin(), c.origin);
        EXPECT_EQ (editor->look.uiScale, editor->computeUiScale()); // resized hands the scale to the look
    }
}

// 972 is exactly 1440 x 0.675, while 850 x 0.675 = 573.75 rounds up to 574.
TEST_F (EditorTest, InitialSizeScaleIsJustBelowThreeQuartersOfNineTenths)
{
    EXPECT_EQ (editor->getWidth(), 1080);
    EXPECT_EQ (editor->getHeight(), 638);
    EXPECT_LT (editor->computeUiScale(), 0.675f);
    EXPECT_EQ (editor->designToEditor ({ 0, 0, 1440, 850 }), Rect (54, 32, 972, 574));
}

TEST_F (EditorTest, HeaderControlsGetTheirPixelBoundsAtTheInitialSize)
{
    // menuButton's design rectangle (78, 94, 30, 28) at scale 0.675 from origin (54, 32) gives 54
    // + 52.65, which rounds to 107, and 32 + 63.45, which rounds to 95. Its size of 20.25 by 18.9
    // rounds to 20 by 19.
    EXPECT_EQ (editor->menuButton.getBounds(), Rect (107, 95, 20, 19));
    EXPECT_EQ (editor->presetBox.getBounds(), Rect (155, 108, 193, 21));
    EXPECT_EQ (editor->analyzeButton.getBounds(), Rect (735, 97, 49, 18));
}

TEST_F (EditorTest, ConversionRoundsHalvesToEvenAndRoundTripsMayMoveOneUnit)
{
    sizedTo (1050, 620); // s = 21/32
    EXPECT_EQ (editor->designToEditor ({ 0, 0, 16, 48 }).getWidth(), 10);   // 10.5 -> 10
    EXPECT_EQ (editor->designToEditor ({ 0, 0, 16, 48 }).getHeight(), 32);  // 31.5 -> 32

    sizedTo (1080, 638);
    // Here (78, 94, 30, 28) becomes (107, 95, 20, 19) in pixels. Converting back gives 53 / 0.675
    // ≈ 78.5, which rounds to 79, and 63 / 0.675 ≈ 93.3, which rounds to 93, so one corner moves
    // by a unit each way.
    EXPECT_EQ (editor->editorToDesign (editor->designToEditor ({ 78, 94, 30, 28 })), Rect (79, 93, 30, 28));
    EXPECT_EQ (editor->editorToDesign (editor->designToEditor ({ 1260, 96, 52, 27 })), Rect (1259, 96, 52, 27));

    sizedTo (1600, 945); // s = 1: exact both ways
    EXPECT_EQ (editor->editorToDesign (editor->designToEditor ({ 78, 94, 30, 28 })), Rect (78, 94, 30, 28));
}

TEST_F (EditorTest, DesignAreaIsCentredWithTheOddPixelOnTheFarSide)
{
    // Wider than the design's aspect ratio: the height limits the scale.
    sizedTo (2001, 850);
    const auto area = editor->designToEditor ({ 0, 0, 1440, 850 });
    EXPECT_FLOAT_EQ (editor->computeUiScale(), 0.9f);
    // At scale 0.9 the canvas is 1296 x 765. The 705 spare columns split as 352 on the left and
    // 353 on the right, and the 85 spare rows put the top at 42.
    EXPECT_EQ (area.getX(), 352);
    EXPECT_EQ (editor->getWidth() - area.getRight(), 353);
    EXPECT_EQ (area.getY(), 42);

    // Taller: the width limits it.
    sizedTo (1440, 1001);
    const auto tall = editor->designToEditor ({ 0, 0, 1440, 850 });
    // 1001 - 765 = 236 divides evenly, so both vertical margins are 118.
    EXPECT_EQ (tall.getX(), 72);
    EXPECT_EQ (tall.getY(), (1001 - 765) / 2);
    EXPECT_EQ (editor->getHeight() - tall.getBottom(), 118);
}

TEST (EditorSections, RowsResolveToTheirRectangles)
{
    // All six upper and four lower sections share the left edge 84 and right edge 1354, with
    // 4-unit gaps between neighbours. The rows are 7 units apart, from 506 down to 513.
    const Rect upper[] { { 84, 171, 159, 335 }, { 247, 171, 206, 335 }, { 457, 171, 189, 335 },
                         { 650, 171, 336, 335 }, { 990, 171, 175, 335 }, { 1169, 171, 185, 335 } };
    const Rect lower[] { { 84, 513, 357, 200 }, { 445, 513, 226, 200 }, { 675, 513, 286, 200 }, { 965, 513, 389, 200 } };

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (PelvoTirelAudioProcessorEditor::upperSectionBounds (i), upper[i]) << "upper " << i;
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ (PelvoTirelAudioProcessorEditor::lowerSectionBounds (j), lower[j]) << "lower " << j;

    EXPECT_EQ (PelvoTirelAudioProcessorEditor::upperRowBottom(), 506);
    EXPECT_EQ (PelvoTirelAudioProcessorEditor::upperSectionBounds (5).getRight(), 1354);
    EXPECT_EQ (PelvoTirelAudioProcessorEditor::lowerSectionBounds (3).getRight(), 1354);
}

TEST_F (EditorTest, EveryControlSitsAtItsDesignRectangleAtUnitScale)
{
    sizedTo (1600, 945); // s = 1, so design rectangles come back exactly
    auto& e = *editor;

    // Header and panel controls in design units. At scale 1 with origin (80, 47), editorToDesign
    // returns these exactly, so any layout change to a control shows up here.
    const std::pair<juce::Component*, Rect> placements[] {
        { &e.menuButton, { 78, 94, 30, 28 } },        { &e.presetBox, { 150, 113, 286, 31 } },
        { &e.prevPresetButton, { 384, 115, 24, 27 } }, { &e.nextPresetButton, { 409, 115, 25, 27 } },
        { &e.settingsButton, { 1341, 96, 28, 27 } },  { &e.hqToggle, { 1260, 96, 52, 27 } },
        { &e.redoButton, { 1213, 96, 28, 27 } },      { &e.undoButton, { 1177, 96, 28, 27 } },
        { &e.slotAButton, { 1086, 98, 27, 22 } },     { &e.slotBButton, { 1115, 98, 27, 22 } },
        { &e.analyzeButton, { 1009, 96, 72, 27 } },   { &e.oddButton, { 272, 556, 74, 30 } },
        { &e.evenButton, { 354, 556, 74, 30 } },      { &e.monoBassOnToggle, { 591, 558, 49, 32 } },
        { &e.monoBassSoloToggle, { 591, 595, 49, 30 } },
    };

    for (const auto& [component, expected] : placements)
        EXPECT_EQ (e.editorToDesign (component->getBounds()), expected) << component->getName();

    // BYPASS is never placed, so its bounds stay empty.
    EXPECT_TRUE (e.bypassToggle.getBounds().isEmpty());

    // Each knob's rectangle, seen through where its parts landed: the labels span the whole
    // rectangle's width and the slider starts below a top name.
    const std::pair<const char*, Rect> knobRects[] {
        { "input", { 91, 209, 145, 143 } },          { "bassamount", { 262, 241, 176, 194 } },
        { "basscomp", { 474, 229, 155, 173 } },      { "clarityfreq", { 653, 226, 106, 190 } },
        { "clarity", { 765, 226, 106, 190 } },       { "midfocus", { 877, 226, 106, 190 } },
        { "airfreq", { 1012, 208, 130, 148 } },      { "air", { 1012, 356, 130, 148 } },
        { "width", { 1184, 233, 154, 172 } },        { "drive", { 96, 541, 160, 162 } },
        { "harmonicsamount", { 264, 588, 165, 114 } }, { "monobass", { 452, 541, 126, 161 } },
        { "output", { 971, 537, 116, 166 } },        { "mix", { 1101, 547, 73, 157 } },
        { "outputdrive", { 1182, 547, 73, 157 } },
    };

    for (const auto& [id, r] : knobRects)
    {
        SCOPED_TRACE (id);
        auto* knob = e.findKnob (id);
        ASSERT_NE (knob, nullptr);
        const auto slider = e.editorToDesign (knob->slider.getBounds());
        // A 14-unit top name counts only when the name sits above the slider and has text; input,
        // whose name label is hidden, gets none.
        const auto top = (! knob->nameAtBottom && knob->nameLabel.getText().isNotEmpty()) ? 14 : 0;
        EXPECT_EQ (slider.getX(), r.getX());
        EXPECT_EQ (slider.getY(), r.getY() + top);
        EXPECT_EQ (slider.getWidth(), r.getWidth());
        const auto bottom = knob->nameAtBottom ? 14 : 0;
        // This is the rule the SetKnobBounds test traces: the rectangle's height minus the 18-unit
        // value and 14-unit name where present, never below 52.
        EXPECT_EQ (slider.getHeight(), juce::jmax (52, r.getHeight() - (knob->showValue ? 18 : 0) - bottom - top));
        if (knob->showValue)
        {
            // The value label is pinned to the rectangle's bottom even when the 52-unit floor
            // makes the slider overlap it.
            EXPECT_EQ (e.editorToDesign (knob->valueLabel.getBounds()).getBottom(), r.getBottom());
        }
    }
}

TEST_F (EditorTest, LayoutScalesWithTheWindowAndKnobFontsFollow)
{
    sizedTo (1800, 1063);
    EXPECT_EQ (editor->presetBox.getBounds(), editor->designToEditor ({ 150, 113, 286, 31 }));
    auto* knob = editor->findKnob ("clarity");
    ASSERT_NE (knob, nullptr);
    // The name and value fonts have design heights of 9.5 and 10.5 and grow by the same 1.125 as
    // the bounds.
    EXPECT_FLOAT_EQ (knob->nameLabel.getFont().getHeight(), 9.5f * 1.125f);
    EXPECT_FLOAT_EQ (knob->valueLabel.getFont().getHeight(), 10.5f * 1.125f);
}

TEST (EditorLayoutHelpers, MeterAreasAndRepaintRegionsFollowTheUpperRow)
{
    // These helpers take the upper row's bottom, 506 as upperRowBottom returns, instead of reading
    // an editor. The output meter area lies inside the fourth repaint region, 4 units in from its
    // left and top.
    EXPECT_EQ (mv::layout::outputMeterArea (506), Rect (1264, 553, 81, 149));
    const auto regions = mv::layout::liveRepaintRegions (506);
    EXPECT_EQ (regions[0], Rect (96, 365, 135, 130));
    EXPECT_EQ (regions[1], Rect (495, 424, 112, 27));
    EXPECT_EQ (regions[2], Rect (687, 567, 262, 134));
    EXPECT_EQ (regions[3], Rect (1260, 549, 93, 162));
}

TEST_F (EditorTest, EveryVisibleControlStaysInsideTheWindowAcrossTheResizeRange)
{
    // Both corners of the resize range, both extreme aspect ratios and two sizes in between.
    const std::pair<int, int> sizes[] { { 1050, 620 }, { 1080, 638 }, { 1333, 777 }, { 1800, 1063 },
                                        { 1800, 620 }, { 1050, 1063 } };

    for (const auto& [w, h] : sizes)
    {
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        sizedTo (w, h);
        const auto designArea = editor->designToEditor ({ 0, 0, 1440, 850 });
        EXPECT_TRUE (editor->getLocalBounds().contains (designArea));

        // getChildren lists only the editor's direct children, so components nested inside them
        // are not checked.
        for (auto* child : editor->getChildren())
        {
            if (! child->isVisible())
                continue;

            EXPECT_TRUE (designArea.contains (child->getBounds())) << child->getName() << " " << child->getBounds();
            EXPECT_FALSE (child->getBounds().isEmpty()) << child->getName();
        }
    }
}
