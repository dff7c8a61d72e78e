#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"

/** The plug-in's window. */
class PelvoTirelAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    //==============================================================================
    // Look and feel (defined in TirelLook.cpp)
    class TirelLook : public juce::LookAndFeel_V4
    {
    public:
        TirelLook() = default;
        ~TirelLook() override;

        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                           int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;

        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                               float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                               juce::Slider&) override;

        /** Stores the three skins, each trimmed to its visible (non-transparent) area. */
        void setSkinImages (juce::Image knobCap, juce::Image buttonSkin, juce::Image iconButtonSkin);

        /** Written by the editor's resized() before anything is placed: text sizes follow it. */
        float uiScale = 1.0f;

        juce::Image knobCapImage;        // null: procedural cap
        juce::Image buttonSkinImage;     // behind buttons at least 44 px wide; null: flat fill
        juce::Image iconButtonSkinImage; // behind narrower buttons; null: flat fill

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TirelLook)
    };

    //==============================================================================
    // Icon buttons of the header (defined in IconButton.cpp)
    class IconButton : public juce::Button
    {
    public:
        /** The name is both the component name and the button text; the text is never drawn.
            Icon index: 0 menu, 1 previous, 2 next, 3 undo, 4 redo, 5 settings; others draw no glyph. */
        IconButton (const juce::String& name, int iconIndex);
        ~IconButton() override;

        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        int iconIndex;
        juce::Image skinImage; // stretched behind the glyph, margins included; null: no skin

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
    };

    //==============================================================================
    // The editor itself
};
