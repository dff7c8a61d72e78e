#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/PluginProcessor.h"

namespace mv
{
constexpr int numSnapshotParameters = 21;
constexpr int numPresetParameters = 19;
constexpr int numFactoryPresets = 4;
constexpr int numAnalysisTargets = 13;

/** The parameters of an editor undo snapshot: the 20 slot parameters in slot order, then "bypass". */
extern const std::array<const char*, numSnapshotParameters> snapshotParameterIds;

/** The parameters a factory preset sets (the slot parameters without "monobassolo"). */
extern const std::array<const char*, numPresetParameters> presetParameterIds;

/** Raw values of the four factory presets, one row per preset id 1..4, in presetParameterIds order. */
extern const std::array<std::array<float, numPresetParameters>, numFactoryPresets> factoryPresets;

/** Where the 13 analysis results go, in result order. */
extern const std::array<const char*, numAnalysisTargets> analysisTargetParameterIds;
} // namespace mv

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

    /** One rotary knob with its labels and its parameter attachment. Records live on the heap
        and never move, so callbacks may hold plain pointers to them. */
    struct KnobControl
    {
        juce::Slider slider;
        juce::Label nameLabel;
        juce::Label valueLabel;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
        juce::String paramID;
        juce::String minText;
        juce::String maxText;
        bool nameAtBottom = false;
        bool showValue = true;
    };

    /** Raw values of the snapshotParameterIds, for the editor's undo history. */
    using ParameterSnapshot = std::array<float, mv::numSnapshotParameters>;

    explicit PelvoTirelAudioProcessorEditor (PelvoTirelAudioProcessor& processor);
    ~PelvoTirelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    //==============================================================================
    // Scaled layout (Layout.cpp)
    float computeUiScale() const;
    juce::Point<int> designOrigin() const;
    juce::Rectangle<int> designToEditor (juce::Rectangle<int> designRect) const;
    juce::Rectangle<int> editorToDesign (juce::Rectangle<int> editorRect) const;
    static juce::Rectangle<int> upperSectionBounds (int index);
    static juce::Rectangle<int> lowerSectionBounds (int index);
    static int upperRowBottom();

    //==============================================================================
    // Knobs (Knobs.cpp)
    void addKnob (const juce::String& paramID, const juce::String& nameText, const juce::String& tooltip,
                  const juce::String& minText, const juce::String& maxText, bool nameAtBottom, bool showValue);
    KnobControl* findKnob (const juce::String& paramID) const;
    void setKnobBounds (const juce::String& paramID, juce::Rectangle<int> designRect);
    void paintKnobRangeLabels (juce::Graphics& g);

    //==============================================================================
    // Meters and indicators, drawn in design units (Meters.cpp)
    void paintInputMeter (juce::Graphics& g, juce::Rectangle<int> area);
    void paintOutputMeter (juce::Graphics& g, juce::Rectangle<int> area);
    void paintGainReductionBox (juce::Graphics& g);
    void paintCorrelationMeter (juce::Graphics& g);

    //==============================================================================
    // Header and panel controls (ControlHandlers.cpp)
    void setupHarmonicsButton (juce::TextButton& button);
    void handleSlotButton (int slot);
    void handleHarmonicsButton (float mode);
    void handleToggleClick (juce::Button& toggle, const juce::String& paramID, bool repaintEditor);

    //==============================================================================
    // Timer and live-input analysis (AnalysisFlow.cpp)
    void toggleAnalysis();
    juce::String idleAnalysisTooltip() const;

    //==============================================================================
    // Presets, undo and redo, A/B switching (PresetsUndo.cpp)
    void setParameterValue (const juce::String& paramID, float rawValue);
    ParameterSnapshot captureSnapshot() const;
    void pushUndoSnapshot();
    void pushUndoSnapshotWith (const juce::String& paramID, float valueBefore);
    void undo();
    void redo();
    void applySnapshot (const ParameterSnapshot& snapshot);
    void updateUndoRedoButtons();
    void applyPreset (int presetId);
    void stepPreset (int step);
    void switchSlot (int slot);
    void syncHarmonicsButtons();

    //==============================================================================
    // Menus (Menus.cpp)
    void showMainMenu();
    void showSettingsMenu();
    void handleMainMenuResult (int itemId);
    void handleSettingsMenuResult (int itemId);

    //==============================================================================
    // Members, in the order that construction and destruction rely on: the look outlives every
    // control, and the button attachments go before the toggles they watch.
    TirelLook look;
    PelvoTirelAudioProcessor& processorRef;
    std::vector<std::unique_ptr<KnobControl>> knobs;
    juce::Image faceplateTexture;
    juce::Image backdropImage;
    juce::ComboBox presetBox;
    IconButton menuButton { "Menu", 0 };
    IconButton prevPresetButton { "Previous preset", 1 };
    IconButton nextPresetButton { "Next preset", 2 };
    IconButton undoButton { "Undo", 3 };
    IconButton redoButton { "Redo", 4 };
    IconButton settingsButton { "Settings", 5 };
    juce::TextButton analyzeButton { "IA" };
    juce::TextButton slotAButton { "A" };
    juce::TextButton slotBButton { "B" };
    juce::TextButton oddButton { "ODD" };
    juce::TextButton evenButton { "EVEN" };
    juce::ToggleButton hqToggle { "HQ" };
    juce::ToggleButton bypassToggle { "BYPASS" };
    juce::ToggleButton monoBassOnToggle { "ON" };
    juce::ToggleButton monoBassSoloToggle { "SOLO" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> hqAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> monoBassOnAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> monoBassSoloAttachment;
    bool applyingState = false;
    // Set around code that writes the toggles' parameters, then given its previous value back (never
    // cleared), so that only the fourth timer tick ends the start-up phase.
    bool suppressToggleUndo = false;
    bool editsMarkCustom = false;
    int startupTicks = 0;
    int listenTicks = 0;
    int okHoldTicks = 0;
    float inputMeterLeft = 0.0f;
    float inputMeterRight = 0.0f;
    float outputMeterLeft = 0.0f;
    float outputMeterRight = 0.0f;
    float shownCorrelation = 0.0f;
    float shownBassGainReductionDb = 0.0f;
    std::vector<ParameterSnapshot> undoStack;
    std::vector<ParameterSnapshot> redoStack;

    /** Shows the controls' tooltips inside the editor; the last member, so it goes first. */
    juce::TooltipWindow tooltipWindow { this };

private:
    void addHeaderAndPanelControls();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PelvoTirelAudioProcessorEditor)
};
