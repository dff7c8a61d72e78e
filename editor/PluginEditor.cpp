/*
 * Builds the editor by loading the skin artwork into the look and feel and creating one knob per
 * knobRows entry. It also wires the header buttons, toggles and preset box to their handlers, and
 * attaches four toggles to processor parameters. Order matters: the look is installed before any
 * child is added, controls exist before their attachments, and toggle undo recording is suppressed
 * before the attachments push their first values. After sizing, the constructor syncs the A/B and
 * harmonics buttons with the processor and starts the timer.
 */
#include "editor/PluginEditor.h"
#include "editor/Artwork.h"
#include "editor/Palette.h"

namespace
{
// One knob's fixed description: parameter ID, caption (empty for none), tooltip, the texts at each
// end of its range, and two flags for caption placement and whether the value is shown.
struct KnobRow
{
    const char* paramID;
    const char* name;
    const char* tooltip;
    const char* minText;
    const char* maxText;
    bool nameAtBottom;
    bool showValue;
};

// Creation order is also painting order for the range texts.
const KnobRow knobRows[] {
    { "input", "", "INPUT: Sets the level feeding the filter network. Range -20 to +6 dB; 0 dB is unity.",
      "-20", "+6", false, true },
    { "bassamount", "", "BASS SOUND: Center is neutral; turn left for a soft, warm contour and right for a tight, percussive contour.",
      "SOFT", "TIGHT", false, true },
    { "basscomp", "", "One-knob bass-path compressor. Raising it increases ratio and lowers threshold; attack and release are fixed internally. GR lights while compression is active.",
      "0", "100", false, true },
    { "clarityfreq", "MID-HI TUNE", "MID-HI TUNE: Sets the start frequency of the broad high shelf. Hardware direction: 22 kHz left to 1.1 kHz right.",
      "22k", "1.1k", false, true },
    { "clarity", "PROCESS", "PROCESS: Blends the bass contour and Mid-Hi path against the unprocessed reference while reducing dominant mids.",
      "0", "100", false, true },
    { "midfocus", "FOCUS MID", "Adaptive one-knob mud control: audible cleanup around 320 Hz and 800 Hz, with a broad presence lift near 2.1 kHz. Maximum cuts: 2.4 dB and 2.0 dB; maximum presence lift: 1.8 dB. The level detector eases off on quieter material.",
      "0", "100", false, true },
    { "airfreq", "", "LC-EQ: Selects the passive-style mid/high coil-capacitor stage frequency from 2 to 20 kHz.",
      "2k", "20k", false, true },
    { "air", "INTENSITY", "Sets LC-EQ level. A small phase-shaping blend models the documented de-masking character; exact analog calibration is unpublished.",
      "0", "100", true, false },
    { "width", "", "STEREO EXPANDER: Phase-based side expansion with a restrained tube-style harmonic stage.",
      "0", "100", false, true },
    { "drive", "DRIVE", "MARSEL extension: Adds optional harmonic saturation beyond the Rv2-T hardware controls.",
      "0", "100", true, false },
    { "harmonicsamount", "AMOUNT", "Blends MARSEL's optional odd/even harmonic saturation.",
      "0", "100", false, true },
    { "monobass", "FREQ", "Centers stereo bass below this frequency.",
      "20", "250", false, true },
    { "output", "", "Output gain from minus 24 to plus 24 decibels.",
      "-24", "+24", false, true },
    { "mix", "MIX", "Blends the processed signal with the input.",
      "0", "100", false, true },
    { "outputdrive", "DRIVE", "Adds a separate output-stage drive beyond the Rv2-T controls.",
      "0", "100", false, true },
};
} // namespace

PelvoTirelAudioProcessorEditor::PelvoTirelAudioProcessorEditor (PelvoTirelAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processorRef (p)
{
    // Installed before any child is added, so every control starts out with this look.
    setLookAndFeel (&look);

    {
        auto knobCap = mv::artwork::loadKnobCap();
        auto buttonSkin = mv::artwork::loadButtonSkin();
        auto iconButtonSkin = mv::artwork::loadIconButtonSkin();
        // juce::Image is reference-counted, so the look and the icon buttons share these pixels
        // rather than holding separate copies.
        look.setSkinImages (knobCap, buttonSkin, iconButtonSkin);

        faceplateTexture = mv::artwork::loadFaceplateTexture();
        backdropImage = mv::artwork::loadBackdrop();

        // The icon buttons stretch the whole skin, transparent margins included.
        for (auto* button : { &menuButton, &prevPresetButton, &nextPresetButton, &undoButton, &redoButton, &settingsButton })
            button->skinImage = iconButtonSkin;
    }

    for (const auto& row : knobRows)
        addKnob (row.paramID, row.name, row.tooltip, row.minText, row.maxText, row.nameAtBottom, row.showValue);

    addHeaderAndPanelControls();

    // Until the fourth timer tick nothing, the attachments' first updates included, records an undo step.
    suppressToggleUndo = true;

    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    // Each attachment keeps a toggle and its parameter in step in both directions; they are
    // created only after the toggles are set up and suppression is on.
    hqAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "oversample", hqToggle);
    bypassAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "bypass", bypassToggle);
    monoBassOnAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "monobasson", monoBassOnToggle);
    monoBassSoloAttachment = std::make_unique<ButtonAttachment> (processorRef.apvts, "monobassolo", monoBassSoloToggle);

    // The bypass toggle stays hidden but remains attached, so the settings menu reads and flips
    // bypass through it.
    bypassToggle.setVisible (false);

    // 1080 by 638 is about 0.75 of the 1440 by 850 design size; the limits allow roughly 0.73 to
    // 1.25 of it.
    setSize (1080, 638);
    setResizable (true, false);
    setResizeLimits (1050, 620, 1800, 1063);

    const auto slot = processorRef.activeSlot.load();
    // Re-selects the processor's active slot, then mirrors it on the A/B buttons without firing
    // their onClick handlers.
    processorRef.selectSlot (slot);
    slotAButton.setToggleState (slot == 0, juce::dontSendNotification);
    slotBButton.setToggleState (slot == 1, juce::dontSendNotification);

    syncHarmonicsButtons();
    updateUndoRedoButtons();

    // An interval of 41 ms gives about 24 ticks per second.
    startTimer (41);
}

PelvoTirelAudioProcessorEditor::~PelvoTirelAudioProcessorEditor()
{
    // Children are told of the change while the look still exists.
    setLookAndFeel (nullptr);
}

void PelvoTirelAudioProcessorEditor::addHeaderAndPanelControls()
{
    const auto ink = mv::palette::INK;
    const auto muted = mv::palette::MUTED;

    addAndMakeVisible (presetBox);
    presetBox.addItem ("Mastering  -  Balanced", 1);
    presetBox.addItem ("Warm  &  Wide", 2);
    presetBox.addItem ("Vocal Presence", 3);
    presetBox.addItem ("Tight Low End", 4);
    presetBox.addItem ("User / Custom", 5);
    presetBox.setSelectedId (1, juce::dontSendNotification); // shows the first preset without applying it
    presetBox.setColour (juce::ComboBox::textColourId, ink);
    presetBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff62513b));
    presetBox.setTooltip ("Select a starting preset. Editing a control changes this to User / Custom.");
    // Fires on a user selection, including User / Custom with ID 5, and passes the ID straight to
    // applyPreset.
    presetBox.onChange = [this] { applyPreset (presetBox.getSelectedId()); };

    // Pairs each icon button with its tooltip and click action, so all six buttons are set up in
    // one loop.
    struct IconRow
    {
        IconButton& button;
        const char* tooltip;
        std::function<void()> onClick;
    };

    const IconRow iconRows[] {
        { menuButton, "Open presets and plugin actions.", [this] { showMainMenu(); } },
        { prevPresetButton, "Previous preset.", [this] { stepPreset (-1); } },
        { nextPresetButton, "Next preset.", [this] { stepPreset (1); } },
        { undoButton, "Undo the last parameter or preset change.", [this] { undo(); } },
        { redoButton, "Redo the last undone change.", [this] { redo(); } },
        { settingsButton, "Open plugin settings.", [this] { showSettingsMenu(); } },
    };

    for (const auto& row : iconRows)
    {
        addAndMakeVisible (row.button);
        row.button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        row.button.setTooltip (row.tooltip);
        // The std::function is copied into the button; the captured this remains valid because the
        // buttons are members of the editor.
        row.button.onClick = row.onClick;
    }

    addAndMakeVisible (analyzeButton);
    analyzeButton.setName ("ai-analysis");
    analyzeButton.setTooltip (idleAnalysisTooltip());
    analyzeButton.setClickingTogglesState (false); // its toggle state shows the analysis, driven by the timer
    analyzeButton.onClick = [this] { toggleAnalysis(); };

    addAndMakeVisible (slotAButton);
    addAndMakeVisible (slotBButton);
    for (auto* button : { &slotAButton, &slotBButton })
    {
        // Clicks don't flip the A/B buttons themselves; handleSlotButton decides, and radio group
        // 51 switches the other button off whenever one is set on.
        button->setClickingTogglesState (false);
        button->setRadioGroupId (51);
        button->setColour (juce::TextButton::textColourOffId, muted);
        button->setColour (juce::TextButton::textColourOnId, ink);
    }
    slotAButton.setTooltip ("Store and compare the current settings in slot A.");
    slotBButton.setTooltip ("Store and compare the current settings in slot B.");
    slotAButton.onClick = [this] { handleSlotButton (0); };
    slotBButton.onClick = [this] { handleSlotButton (1); };

    addAndMakeVisible (oddButton);
    addAndMakeVisible (evenButton);
    setupHarmonicsButton (oddButton);
    setupHarmonicsButton (evenButton);
    oddButton.setName ("harmonics-odd");
    // The odd and even buttons share one handler and pass 0 and 1 respectively.
    oddButton.onClick = [this] { handleHarmonicsButton (0.0f); };
    evenButton.onClick = [this] { handleHarmonicsButton (1.0f); };

    addAndMakeVisible (hqToggle);
    addAndMakeVisible (monoBassOnToggle);
    addAndMakeVisible (monoBassSoloToggle);
    for (auto* toggle : { &hqToggle, &bypassToggle, &monoBassOnToggle, &monoBassSoloToggle })
        toggle->setColour (juce::ToggleButton::textColourId, ink);

    hqToggle.setTooltip ("Enable 4x oversampling around the nonlinear harmonic and ceiling stages.");
    hqToggle.setName ("header-hq");
    bypassToggle.setTooltip ("Bypass processing while retaining reported host latency.");
    monoBassOnToggle.setTooltip ("Plug-in extension: center low-frequency stereo content before width processing.");
    monoBassOnToggle.setName ("mono-bass-toggle");
    monoBassSoloToggle.setTooltip ("Audition only the processed mono low-frequency band below the Mono Maker cutoff.");
    monoBassSoloToggle.setName ("mono-bass-solo");

    // These three flip their own state before onClick runs, so handleToggleClick sees the new
    // state; the hidden bypass toggle is left out and changes only through its parameter.
    for (auto* toggle : { &hqToggle, &monoBassOnToggle, &monoBassSoloToggle })
        toggle->setClickingTogglesState (true);

    hqToggle.onClick = [this] { handleToggleClick (hqToggle, "oversample", true); };
    monoBassOnToggle.onClick = [this] { handleToggleClick (monoBassOnToggle, "monobasson", false); };
    monoBassSoloToggle.onClick = [this] { handleToggleClick (monoBassSoloToggle, "monobassolo", false); };
}
