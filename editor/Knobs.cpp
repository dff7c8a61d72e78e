/*
 * Builds and lays out the editor's rotary knobs and formats their value texts. addKnob creates a
 * KnobControl holding a slider, labels and a parameter attachment, and wires the slider so that a
 * drag records one undo step and each value change refreshes its label. setKnobBounds later places
 * a knob in design units, and paintKnobRangeLabels draws the min and max texts beside each visible
 * slider. formatValue picks a format by parameter ID and falls back to numberText for any ID it
 * doesn't list.
 */
#include "editor/PluginEditor.h"
#include "editor/Knobs.h"
#include "editor/Painting.h"
#include "editor/Palette.h"
#include "engine/NumberText.h"

#include <cmath>

namespace mv
{
namespace
{
    juce::String oneDecimal (double v)
    {
        return numberText (v, 1);
    }

    juce::String frequencyText (double f)
    {
        // Frequencies from 1000 Hz up are shown in kHz with one decimal; anything below that is
        // shown in whole hertz.
        if (f >= 1000.0)
            return oneDecimal (f / 1000.0) + " kHz";

        return juce::String (juce::roundToInt (f)) + " Hz";
    }

    bool isOneOf (const juce::String& id, std::initializer_list<const char*> ids)
    {
        for (auto* candidate : ids)
            if (id == candidate)
                return true;

        return false;
    }
} // namespace

juce::String formatValue (const juce::String& paramID, double v)
{
    // Numbers go through numberText: juce::String's own constructors follow the global C++ locale.
    if (isOneOf (paramID, { "input", "output" }))
        return oneDecimal (std::abs (v) < 0.05 ? 0.0 : v) + " dB";

    // The 0 to 1 value is clamped, then mapped exponentially from 22 kHz down to 1.1 kHz. For
    // example, 0.62 gives 22000 × 0.05^0.62 ≈ 3435 Hz, shown in kHz.
    if (paramID == "clarityfreq")
        return frequencyText (22000.0 * std::pow (0.05, juce::jlimit (0.0, 1.0, v)));

    if (isOneOf (paramID, { "monobass", "airfreq" }))
        return frequencyText (v);

    if (paramID == "ceiling")
        return numberText (v) + " dB";

    if (paramID == "bassamount")
    {
        // Under half a unit the text is a plain 0 with neither prefix.
        if (std::abs (v) < 0.5)
            return "0";

        // Negative values read SOFT and positive ones TIGHT, followed by the magnitude: -35 gives
        // SOFT and then 35.
        return (v < 0.0 ? "SOFT  " : "TIGHT  ") + numberText (std::abs (v));
    }

    if (isOneOf (paramID, { "width", "mix", "harmonicsamount", "basscomp", "clarity", "midfocus", "air",
                            "outputdrive", "drive" }))
        return juce::String (juce::roundToInt (v)) + " %";

    return numberText (v);
}
} // namespace mv

//==============================================================================
void PelvoTirelAudioProcessorEditor::addKnob (const juce::String& paramID, const juce::String& nameText,
                                              const juce::String& tooltip, const juce::String& minText,
                                              const juce::String& maxText, bool nameAtBottom, bool showValue)
{
    auto knob = std::make_unique<KnobControl>();
    // The raw pointer stays valid after the unique_ptr moves into knobs, because the object itself
    // does not move. The callbacks below rely on this.
    auto* record = knob.get();

    record->paramID = paramID;
    record->minText = minText;
    record->maxText = maxText;
    record->nameAtBottom = nameAtBottom;
    record->showValue = showValue;

    auto setUpLabel = [this, &tooltip] (juce::Label& label, juce::Colour colour, float height)
    {
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::textColourId, colour);
        label.setFont (juce::Font (juce::FontOptions (height, juce::Font::plain)));
        label.setInterceptsMouseClicks (false, false);
        label.setTooltip (tooltip);
        addAndMakeVisible (label);
    };

    record->nameLabel.setText (nameText, juce::dontSendNotification);
    setUpLabel (record->nameLabel, mv::palette::MUTED, 9.5f);
    setUpLabel (record->valueLabel, mv::palette::INK, 10.5f);

    auto& slider = record->slider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setName (paramID);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The arc runs from 1.18π to 2.82π, a sweep of 1.64π (about 295°), and the last argument stops
    // the knob at each end instead of wrapping.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.18f, juce::MathConstants<float>::pi * 2.82f, true);
    slider.setTooltip (tooltip);

    // The attachment ties the slider to the parameter and sets its starting value, which the label
    // then shows.
    record->attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processorRef.apvts,
                                                                                                 paramID, slider);
    record->valueLabel.setText (mv::formatValue (paramID, slider.getValue()), juce::dontSendNotification);

    // Installed after the attachment, so its initial value runs neither callback.
    slider.onDragStart = [this] { pushUndoSnapshot(); };
    slider.onValueChange = [this, record]
    {
        record->valueLabel.setText (mv::formatValue (record->paramID, record->slider.getValue()),
                                    juce::dontSendNotification);

        // While state is being applied, or during the start-up grace period, the preset selection
        // is left alone.
        if (! applyingState && editsMarkCustom)
            presetBox.setSelectedId (5, juce::dontSendNotification);
    };

    addAndMakeVisible (slider);
    knobs.push_back (std::move (knob));
}

// A linear search that returns the first knob with that ID, or nullptr when none matches.
PelvoTirelAudioProcessorEditor::KnobControl* PelvoTirelAudioProcessorEditor::findKnob (const juce::String& paramID) const
{
    for (auto& knob : knobs)
        if (knob->paramID == paramID)
            return knob.get();

    return nullptr;
}

void PelvoTirelAudioProcessorEditor::setKnobBounds (const juce::String& paramID, juce::Rectangle<int> r)
{
    auto* knob = findKnob (paramID);
    if (knob == nullptr)
        return;

    const auto s = computeUiScale();
    const auto hasName = knob->nameLabel.getText().isNotEmpty();
    // For example, a rectangle 161 units tall with the name on top and a value shown gets top 14,
    // bottom 0 and value 18, leaving the slider 129 units; the slider is never made shorter than
    // 52.
    const auto top = (! knob->nameAtBottom && hasName) ? 14 : 0;
    const auto bottom = knob->nameAtBottom ? 14 : 0;
    const auto valueHeight = knob->showValue ? 18 : 0;

    knob->nameLabel.setVisible (hasName);
    knob->nameLabel.setBounds (designToEditor ({ r.getX(), knob->nameAtBottom ? r.getBottom() - 14 : r.getY(),
                                                 r.getWidth(), 14 }));
    // Label fonts are in pixels, so they are rescaled by the UI scale on every layout.
    knob->nameLabel.setFont (juce::Font (juce::FontOptions (9.5f * s, juce::Font::plain)));

    knob->slider.setBounds (designToEditor ({ r.getX(), r.getY() + top, r.getWidth(),
                                              juce::jmax (52, r.getHeight() - valueHeight - bottom - top) }));

    knob->valueLabel.setVisible (knob->showValue);
    if (knob->showValue)
    {
        knob->valueLabel.setBounds (designToEditor ({ r.getX(), r.getBottom() - 18, r.getWidth(), 18 }));
        knob->valueLabel.setFont (juce::Font (juce::FontOptions (10.5f * s, juce::Font::plain)));
    }
}

void PelvoTirelAudioProcessorEditor::paintKnobRangeLabels (juce::Graphics& g)
{
    for (auto& knob : knobs)
    {
        // A knob is skipped unless both range texts are set and its slider is shown.
        if (knob->minText.isEmpty() || knob->maxText.isEmpty() || ! knob->slider.isVisible())
            continue;

        // The slider's pixel bounds are converted back to design units, because the text areas are
        // computed there.
        const auto area = mv::rangeLabelAreas (knob->paramID, editorToDesign (knob->slider.getBounds()));
        mv::drawTextWithFont (g, knob->minText, area.first, 8.0f, mv::palette::INK,
                              juce::Justification::centredRight, "Regular");
        mv::drawTextWithFont (g, knob->maxText, area.second, 8.0f, mv::palette::INK,
                              juce::Justification::centredLeft, "Regular");
    }
}

namespace mv
{
// Puts both texts on one row a little below the knob's centre: the min text ends left of the
// circle and the max text starts right of it, each overlapping the circle by 8 units. For example,
// a 100 × 100 slider at 0,0 gives radius 41, width 31 and row y 75, with the min text at x -14 and
// the max text at x 83.
std::pair<juce::Rectangle<int>, juce::Rectangle<int>> rangeLabelAreas (const juce::String& paramID,
                                                                       juce::Rectangle<int> sliderDesignBounds)
{
    const auto x = (float) sliderDesignBounds.getX();
    const auto y = (float) sliderDesignBounds.getY();
    const auto w = (float) sliderDesignBounds.getWidth();
    const auto h = (float) sliderDesignBounds.getHeight();
    const auto o = juce::jmin (w, h);

    // The three mid-high knobs sit closer together, so their range texts hug a smaller circle.
    const auto compact = paramID == "clarityfreq" || paramID == "clarity" || paramID == "midfocus";
    const auto radius = compact ? 0.32f * o : 0.41f * o;
    const auto t = compact ? 26.0f : juce::jmax (26.0f, 0.31f * o);

    const auto cx = x + w * 0.5f;
    const auto ty = juce::roundToInt (y + h * 0.5f + 0.72f * radius - 5.0f);
    const auto tw = juce::roundToInt (t);

    return { { juce::roundToInt (cx - radius - t + 8.0f), ty, tw, 12 },
             { juce::roundToInt (cx + radius - 8.0f), ty, tw, 12 } };
}
} // namespace mv
