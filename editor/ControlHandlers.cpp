/*
 * Handles clicks on the slot, harmonics and toggle buttons. Each records an undo snapshot before
 * its change and marks the preset box as edited by selecting its entry 5.
 */
#include "editor/PluginEditor.h"
#include "editor/Palette.h"

void PelvoTirelAudioProcessorEditor::setupHarmonicsButton (juce::TextButton& button)
{
    // Clicks do not flip the state. handleHarmonicsButton writes the parameter and
    // syncHarmonicsButtons sets the toggles.
    button.setClickingTogglesState (false);
    button.setRadioGroupId (53);
    button.setColour (juce::TextButton::textColourOffId, mv::palette::MUTED);
    button.setColour (juce::TextButton::textColourOnId, mv::palette::INK);
}

void PelvoTirelAudioProcessorEditor::handleSlotButton (int slot)
{
    pushUndoSnapshot();
    switchSlot (slot);
    presetBox.setSelectedId (5, juce::dontSendNotification);
}

void PelvoTirelAudioProcessorEditor::handleHarmonicsButton (float mode)
{
    pushUndoSnapshot();
    setParameterValue ("harmonicsmode", mode);
    syncHarmonicsButtons();
}

void PelvoTirelAudioProcessorEditor::handleToggleClick (juce::Button& toggle, const juce::String& paramID,
                                                        bool repaintEditor)
{
    // This flag is set during start-up and while analysis results are written, so those toggle
    // changes add no undo steps.
    if (suppressToggleUndo)
        return;

    // The attachment has already written the new state, so the value before the click is its opposite.
    pushUndoSnapshotWith (paramID, toggle.getToggleState() ? 0.0f : 1.0f);
    presetBox.setSelectedId (5, juce::dontSendNotification);

    if (repaintEditor)
        repaint();
}
