/*
 * Checks how the editor turns parameter values into text, where it puts the min and max range
 * labels beside a rotary slider, and how each knob is built, found by ID, laid out and kept up to
 * date. The free functions in mv are run straight from a shared case table. The fixture tests go
 * through the editor instead: they size it with sizedTo and read or write raw parameter values
 * with raw and setRaw. Layout checks turn pixel bounds back into design units with editorToDesign,
 * so they rely on the scale the test sets first.
 */
#include "EditorTestFixture.h"
#include "editor/Knobs.h"
#include "editor/Meters.h"
#include "support/CommaDecimalLocale.h"

using Rect = juce::Rectangle<int>;

namespace
{
// Both formatValue tests share this table, so the same expectations are checked under the default
// locale and under a comma-decimal one. Each row holds an ID, a raw value and the exact text
// expected, and the rows pin rounding, clamping, the sign labels and the default number text.
const struct
{
    const char* id;
    double value;
    const char* text;
} formatValueCases[] {
    { "input", 0.0, "0.0 dB" },
    { "input", -0.04, "0.0 dB" },   // zeroed: no minus sign
    { "input", -0.05, "-0.1 dB" },
    { "input", 6.0, "6.0 dB" },
    { "output", 1.25, "1.2 dB" },   // an exact half rounds to even
    { "output", -24.0, "-24.0 dB" },
    { "clarityfreq", 0.0, "22.0 kHz" },
    { "clarityfreq", 1.0, "1.1 kHz" },
    { "clarityfreq", 0.54, "4.4 kHz" },
    { "clarityfreq", -3.0, "22.0 kHz" }, // clamped first
    { "clarityfreq", 7.0, "1.1 kHz" },
    { "airfreq", 9500.0, "9.5 kHz" },
    { "airfreq", 13000.0, "13.0 kHz" },
    { "airfreq", 9950.0, "9.9 kHz" },
    { "monobass", 100.0, "100 Hz" },
    { "monobass", 999.5, "1000 Hz" },  // below 1000 stays in Hz, rounded half to even
    { "ceiling", -1.5, "-1.5 dB" },
    { "width", 20.0, "20 %" },
    { "mix", 12.5, "12 %" },
    { "drive", 13.5, "14 %" },
    { "outputdrive", 99.5, "100 %" },
    { "basscomp", 0.0, "0 %" },
    { "bassamount", -35.0, "SOFT  35" },
    { "bassamount", 45.0, "TIGHT  45" },
    { "bassamount", 0.5, "TIGHT  0.5" },
    { "bassamount", 12.5, "TIGHT  12.5" },
    { "bassamount", 1234.5, "TIGHT  1234.5" }, // no digit grouping
    { "bassamount", -0.49, "0" },
    { "harmonicsmode", 1.0, "1" },      // no row of its own: default number text
    { "Input", 0.25, "0.25" },          // IDs match case-sensitively
    { "unknown", 1234567.0, "1.23457e+06" },
};
} // namespace

// The strings are compared exactly, so the double space after SOFT and TIGHT and the space before
// each unit both matter. The streamed ID and value identify the failing row.
TEST (EditorFormatValue, WritesEachParameterInItsOwnUnits)
{
    for (const auto& c : formatValueCases)
        EXPECT_EQ (mv::formatValue (c.id, c.value), juce::String (c.text)) << c.id << " " << c.value;
}

// The same table runs under a locale whose decimal separator is a comma and must still give
// dot-decimal text. So neither formatValue nor gainReductionText may take its separator from the
// global locale.
TEST (EditorFormatValue, IgnoresTheUserLocale)
{
    // The object is held for the whole test body, so every check below runs under the comma
    // locale.
    const testsupport::ScopedCommaDecimalLocale commaDecimal;
    // This is an ASSERT rather than an EXPECT, so a locale that failed to take hold ends the test
    // before the table can pass without proving anything.
    ASSERT_EQ (juce::String (-4.5, 1), "-4,5") << "the global locale must reach juce::String for this test to mean anything";

    for (const auto& c : formatValueCases)
        EXPECT_EQ (mv::formatValue (c.id, c.value), juce::String (c.text)) << c.id << " " << c.value;

    // 12.34 at one decimal must read 12.3 with a dot, not a comma.
    EXPECT_EQ (mv::gainReductionText (12.34f), "12.3 dB");
}

// rangeLabelAreas takes an ID and a slider rectangle in design units and returns the left label's
// rectangle first and the right one's second.
TEST (EditorRangeLabels, SitLevelBelowTheCentreReachingIntoTheCircle)
{
    // For input, both labels sit at y 303, above the slider's bottom at 334, so they overlap its
    // area. The left label starts 9 units left of the slider at 82, and the right one ends at 246,
    // 10 past the slider's right edge at 236.
    auto input = mv::rangeLabelAreas ("input", { 91, 209, 145, 125 });
    EXPECT_EQ (input.first, Rect (82, 303, 39, 12));
    EXPECT_EQ (input.second, Rect (207, 303, 39, 12));

    auto tune = mv::rangeLabelAreas ("clarityfreq", { 653, 240, 106, 158 });
    EXPECT_EQ (tune.first, Rect (654, 338, 26, 12));
    EXPECT_EQ (tune.second, Rect (732, 338, 26, 12));

    // Same slider rectangle, other ID: the wide form with its larger radius.
    auto other = mv::rangeLabelAreas ("mix", { 653, 240, 106, 158 });
    EXPECT_NE (other.first, tune.first);
    EXPECT_EQ (other.first.getWidth(), 33); // max(26, 0.31 * 106) rounded
}

// The ID list is in creation order and knobs[i] is checked against ids[i]. Inserting a knob
// anywhere but the end shifts every later index, including the knobs[13] lookup in the next test.
TEST_F (EditorTest, KnobsAreCreatedInOrderAndAttached)
{
    const char* const ids[] { "input", "bassamount", "basscomp", "clarityfreq", "clarity", "midfocus", "airfreq", "air",
                              "width", "drive", "harmonicsamount", "monobass", "output", "mix", "outputdrive" };
    // This is an ASSERT so the indexed loop below never reads past the end of knobs.
    ASSERT_EQ (editor->knobs.size(), std::size (ids));

    for (size_t i = 0; i < std::size (ids); ++i)
    {
        SCOPED_TRACE (ids[i]);
        auto& knob = *editor->knobs[i];
        EXPECT_EQ (knob.paramID, ids[i]);
        EXPECT_EQ (knob.slider.getName(), ids[i]);
        EXPECT_EQ (knob.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
        const auto rotary = knob.slider.getRotaryParameters();
        // Exact float equality holds because the expected values use the same float expressions.
        // The sweep runs from 1.18 pi to 2.82 pi, which is 1.64 pi of travel with a 0.36 pi gap.
        EXPECT_EQ (rotary.startAngleRadians, juce::MathConstants<float>::pi * 1.18f);
        EXPECT_EQ (rotary.endAngleRadians, juce::MathConstants<float>::pi * 2.82f);
        EXPECT_TRUE (rotary.stopAtEnd);
        ASSERT_NE (knob.attachment, nullptr);
        // The slider must already hold the raw parameter value, which shows the attachment loaded
        // the parameter into the slider when it was made.
        EXPECT_FLOAT_EQ ((float) knob.slider.getValue(), raw (ids[i]));
        // Both flags start true, so the check fails unless getInterceptsMouseClicks clears them.
        // The name label must let clicks pass through it.
        bool labelTakesClicks = true, labelChildrenTakeClicks = true;
        knob.nameLabel.getInterceptsMouseClicks (labelTakesClicks, labelChildrenTakeClicks);
        EXPECT_FALSE (labelTakesClicks || labelChildrenTakeClicks);
        EXPECT_TRUE (knob.minText.isNotEmpty() && knob.maxText.isNotEmpty());
        EXPECT_EQ (knob.slider.getParentComponent(), editor.get());
        // The name label carries its slider's tooltip, so hovering either one shows the same text.
        EXPECT_EQ (knob.slider.getTooltip(), knob.nameLabel.getTooltip());
        EXPECT_TRUE (knob.slider.getTooltip().isNotEmpty());
        // Only knobs that show a value are checked here; the last test in this file covers a
        // hidden value label.
        if (knob.showValue)
        {
            EXPECT_EQ (knob.valueLabel.getText(), mv::formatValue (ids[i], knob.slider.getValue()));
        }
    }

    // These spot checks cover settings the loop cannot see: a display name unlike the ID, a name
    // placed at the bottom, a hidden value and a short range text.
    EXPECT_EQ (editor->findKnob ("air")->nameLabel.getText(), "INTENSITY");
    EXPECT_TRUE (editor->findKnob ("air")->nameAtBottom);
    EXPECT_FALSE (editor->findKnob ("drive")->showValue);
    EXPECT_EQ (editor->findKnob ("clarityfreq")->minText, "22k");

    // Knobs lie beneath the header and panel controls.
    EXPECT_LT (editor->getIndexOfChildComponent (&editor->knobs.back()->slider),
               editor->getIndexOfChildComponent (&editor->presetBox));
}

TEST_F (EditorTest, FindKnobMatchesExactlyOrYieldsNothing)
{
    // Index 13 is mix in creation order. The ID match is exact, so a different case, an ID with no
    // knob and an empty string all yield nullptr.
    EXPECT_EQ (editor->findKnob ("mix"), editor->knobs[13].get());
    EXPECT_EQ (editor->findKnob ("Mix"), nullptr);
    EXPECT_EQ (editor->findKnob ("bypass"), nullptr);
    EXPECT_EQ (editor->findKnob (""), nullptr);
}

TEST_F (EditorTest, SetKnobBoundsPlacesNameSliderAndValue)
{
    sizedTo (1600, 945); // s = 1
    auto& e = *editor;
    // Converts a component's pixel bounds back to design units. At scale 1 the conversion is
    // exact, so each expected rectangle can be written in design units.
    auto design = [&e] (juce::Component& c) { return e.editorToDesign (c.getBounds()); };

    // air has its name at the bottom and no value. 148 minus the 14-unit name leaves 134 for the
    // slider, and the name starts at 356 + 134 = 490.
    e.setKnobBounds ("air", { 1012, 356, 130, 148 });
    auto* air = e.findKnob ("air");
    EXPECT_EQ (design (air->slider), Rect (1012, 356, 130, 134));
    EXPECT_EQ (design (air->nameLabel), Rect (1012, 490, 130, 14));
    EXPECT_TRUE (air->nameLabel.isVisible());
    EXPECT_FALSE (air->valueLabel.isVisible());

    // input's name label is hidden, so the slider starts at the rectangle's top. 143 minus the
    // 18-unit value label leaves 125, and the value sits at 209 + 125 = 334.
    e.setKnobBounds ("input", { 91, 209, 145, 143 });
    auto* input = e.findKnob ("input");
    EXPECT_FALSE (input->nameLabel.isVisible());
    EXPECT_EQ (design (input->slider), Rect (91, 209, 145, 125));
    EXPECT_EQ (design (input->valueLabel), Rect (91, 334, 145, 18));
    EXPECT_TRUE (input->valueLabel.isVisible());

    // clarityfreq has a top name and a value. 190 - 14 - 18 = 158 is left for the slider, starting
    // at 226 + 14 = 240, and the value sits at 240 + 158 = 398.
    e.setKnobBounds ("clarityfreq", { 653, 226, 106, 190 });
    auto* tune = e.findKnob ("clarityfreq");
    EXPECT_EQ (design (tune->nameLabel), Rect (653, 226, 106, 14));
    EXPECT_EQ (design (tune->slider), Rect (653, 240, 106, 158));
    EXPECT_EQ (design (tune->valueLabel), Rect (653, 398, 106, 18));

    // Too little room: the slider keeps 52 units and the labels overlap it.
    e.setKnobBounds ("clarity", { 100, 100, 80, 60 });
    // 60 - 14 - 18 would leave only 28, below the 52-unit floor, so the slider keeps 52 from y
    // 114. The value label stays anchored to the rectangle's bottom at 100 + 60 - 18 = 142.
    EXPECT_EQ (design (e.findKnob ("clarity")->slider), Rect (100, 114, 80, 52));
    EXPECT_EQ (design (e.findKnob ("clarity")->valueLabel), Rect (100, 142, 80, 18));

    // An unknown ID moves nothing.
    const auto before = tune->slider.getBounds();
    e.setKnobBounds ("nothing", { 0, 0, 10, 10 });
    EXPECT_EQ (tune->slider.getBounds(), before);
}

// The test sets the flags editsMarkCustom and applyingState directly to walk through three states.
// Id 1 is what opening selects, and id 5 is what a marking edit selects.
TEST_F (EditorTest, ValueChangesUpdateTheTextAndMarkCustomOnlyAfterStartUp)
{
    auto* width = editor->findKnob ("width");
    int presetChanges = 0;
    // Counting onChange calls lets the test show that switching to the custom entry sends no
    // notification.
    editor->presetBox.onChange = [&presetChanges] { ++presetChanges; };

    // During start-up a change leaves the preset box alone.
    setRaw ("width", 40.0f);
    EXPECT_EQ (width->valueLabel.getText(), "40 %");
    EXPECT_EQ (editor->presetBox.getSelectedId(), 1);

    // While state is being applied, likewise.
    editor->editsMarkCustom = true;
    // With both flags true the edit still leaves the box at 1, because applyingState overrides
    // editsMarkCustom.
    editor->applyingState = true;
    setRaw ("width", 41.0f);
    EXPECT_EQ (editor->presetBox.getSelectedId(), 1);

    editor->applyingState = false;
    // An edit selects id 5 only when editsMarkCustom is on and applyingState is off.
    setRaw ("width", 42.0f);
    EXPECT_EQ (width->valueLabel.getText(), "42 %");
    EXPECT_EQ (editor->presetBox.getSelectedId(), 5);
    EXPECT_EQ (presetChanges, 0); // selected without notification

    // Hidden value labels are kept up to date as well.
    setRaw ("drive", 33.0f);
    // drive has showValue off, yet its label text still follows the parameter.
    EXPECT_EQ (editor->findKnob ("drive")->valueLabel.getText(), "33 %");
}
