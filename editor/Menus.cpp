/*
 * Builds the two header pop-up menus and turns the chosen item IDs into editor actions. Each show
 * method fills a menu from current editor and processor state and opens it asynchronously at its
 * button. A SafePointer then routes the result to the matching handle method. Item IDs only mean
 * something within their own menu: ID 1 is Undo in the main menu but HQ in the settings menu.
 */
#include "editor/PluginEditor.h"

namespace
{
const char* const resetItemText = "Reset to Mastering  -  Balanced";
const char* const presetNames[] { "Mastering  -  Balanced", "Warm  &  Wide", "Vocal Presence", "Tight Low End" };
} // namespace

void PelvoTirelAudioProcessorEditor::showMainMenu()
{
    juce::PopupMenu presets;
    // Preset i gets item ID 10 + i, and the handler subtracts 9 to get the 1-based preset number;
    // e.g. the third name gets ID 12 and becomes preset 3.
    for (int i = 0; i < mv::numFactoryPresets; ++i)
        presets.addItem (10 + i, presetNames[i]);

    juce::PopupMenu menu;
    menu.addItem (1, "Undo", ! undoStack.empty());
    menu.addItem (2, "Redo", ! redoStack.empty());
    menu.addSeparator();
    menu.addSubMenu ("Presets", presets);
    menu.addSeparator();
    menu.addItem (20, resetItemText);

    // The editor may be gone by the time the menu returns.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&menuButton),
                        [safeThis = juce::Component::SafePointer<PelvoTirelAudioProcessorEditor> (this)] (int result)
                        {
                            if (safeThis != nullptr)
                                safeThis->handleMainMenuResult (result);
                        });
}

void PelvoTirelAudioProcessorEditor::showSettingsMenu()
{
    const auto duration = processorRef.analysisDurationSeconds.load (std::memory_order_relaxed);
    const auto listening = processorRef.analysisState.load (std::memory_order_acquire) == mv::listening;

    juce::PopupMenu durations;
    // Durations 1 to 8 seconds get IDs 11 to 18, and the current duration is ticked.
    for (int i = 1; i <= 8; ++i)
        durations.addItem (10 + i, juce::String (i) + " seconds", true, i == duration);

    juce::PopupMenu menu;
    menu.addItem (1, juce::String::fromUTF8 ("High Quality 4\xc3\x97 Oversampling"), true, hqToggle.getToggleState());
    menu.addItem (2, "Bypass Processing", true, bypassToggle.getToggleState());
    menu.addSeparator();
    // The submenu is disabled while an analysis is listening, so the duration can't change
    // mid-run.
    menu.addSubMenu ("AI analysis duration: " + juce::String (duration) + " sec", durations, ! listening);
    menu.addSeparator();
    menu.addItem (3, resetItemText);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&settingsButton),
                        [safeThis = juce::Component::SafePointer<PelvoTirelAudioProcessorEditor> (this)] (int result)
                        {
                            if (safeThis != nullptr)
                                safeThis->handleSettingsMenuResult (result);
                        });
}

void PelvoTirelAudioProcessorEditor::handleMainMenuResult (int itemId)
{
    // A dismissed menu returns 0, which matches no branch and does nothing.
    if (itemId == 1)
    {
        undo();
    }
    else if (itemId == 2)
    {
        redo();
    }
    else if (itemId >= 10 && itemId <= 13)
    {
        applyPreset (itemId - 9);
    }
    else if (itemId == 20)
    {
        // One undo step for the whole reset: the preset pushes it, the extra writes record nothing.
        applyPreset (1);

        {
            const juce::ScopedValueSetter<bool> quietToggles (suppressToggleUndo, true);
            setParameterValue ("oversample", 0.0f);
            setParameterValue ("bypass", 0.0f);
            setParameterValue ("monobasson", 1.0f);
        }

        processorRef.selectSlot (processorRef.activeSlot.load());
    }
}

void PelvoTirelAudioProcessorEditor::handleSettingsMenuResult (int itemId)
{
    if (itemId >= 11 && itemId <= 18)
    {
        processorRef.setAnalysisDuration (itemId - 10);
        analyzeButton.setTooltip (idleAnalysisTooltip());
    }
    else if (itemId == 1)
    {
        // Exactly as a click on HQ, undo step included.
        hqToggle.triggerClick();
    }
    else if (itemId == 2)
    {
        // The snapshot is pushed before the write so that undo returns to the state before the
        // flip; the new value is the inverse of the hidden toggle's current state.
        pushUndoSnapshot();
        setParameterValue ("bypass", bypassToggle.getToggleState() ? 0.0f : 1.0f);
    }
    else if (itemId == 3)
    {
        showMainMenu();
    }
}
