#include "editor/PluginEditor.h"

namespace mv
{
const std::array<const char*, numSnapshotParameters> snapshotParameterIds {
    "input", "drive", "bassamount", "basscomp", "clarityfreq", "clarity", "midfocus", "airfreq", "air",
    "width", "harmonicsmode", "harmonicsamount", "monobass", "monobasson", "monobassolo", "output", "mix",
    "outputdrive", "ceiling", "oversample", "bypass"
};

const std::array<const char*, numPresetParameters> presetParameterIds {
    "input", "drive", "bassamount", "basscomp", "clarityfreq", "clarity", "midfocus", "airfreq", "air",
    "width", "harmonicsmode", "harmonicsamount", "monobass", "monobasson", "output", "mix", "outputdrive",
    "ceiling", "oversample"
};

const std::array<std::array<float, numPresetParameters>, numFactoryPresets> factoryPresets { {
    { 0.0f, 0.0f, 0.0f, 8.0f, 0.54f, 20.0f, 0.0f, 9500.0f, 10.0f, 12.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { 0.0f, 0.0f, -35.0f, 12.0f, 0.62f, 24.0f, 0.0f, 6800.0f, 24.0f, 22.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { -1.0f, 0.0f, -8.0f, 4.0f, 0.39f, 27.0f, 0.0f, 13000.0f, 28.0f, 8.0f, 0.0f, 0.0f, 100.0f, 0.0f, -1.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { 0.0f, 0.0f, 45.0f, 34.0f, 0.54f, 28.0f, 0.0f, 8200.0f, 14.0f, 5.0f, 0.0f, 0.0f, 100.0f, 0.0f, -1.0f, 100.0f, 0.0f, 0.0f, 0.0f },
} };
} // namespace mv

void PelvoTirelAudioProcessorEditor::setParameterValue (const juce::String& paramID, float rawValue)
{
    if (auto* parameter = processorRef.apvts.getParameter (paramID))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (rawValue));
}

PelvoTirelAudioProcessorEditor::ParameterSnapshot PelvoTirelAudioProcessorEditor::captureSnapshot() const
{
    ParameterSnapshot snapshot {};
    for (size_t k = 0; k < snapshot.size(); ++k)
        snapshot[k] = processorRef.apvts.getRawParameterValue (mv::snapshotParameterIds[k])->load();

    return snapshot;
}

void PelvoTirelAudioProcessorEditor::updateUndoRedoButtons()
{
    undoButton.setEnabled (! undoStack.empty());
    redoButton.setEnabled (! redoStack.empty());
}

void PelvoTirelAudioProcessorEditor::syncHarmonicsButtons()
{
    const auto even = processorRef.apvts.getRawParameterValue ("harmonicsmode")->load() >= 0.5f;
    oddButton.setToggleState (! even, juce::dontSendNotification);
    evenButton.setToggleState (even, juce::dontSendNotification);
}

// Minimal forms until the undo history, presets and A/B switching land.
void PelvoTirelAudioProcessorEditor::pushUndoSnapshot() {}
void PelvoTirelAudioProcessorEditor::pushUndoSnapshotWith (const juce::String&, float) {}
void PelvoTirelAudioProcessorEditor::undo() {}
void PelvoTirelAudioProcessorEditor::redo() {}
void PelvoTirelAudioProcessorEditor::applySnapshot (const ParameterSnapshot&) {}
void PelvoTirelAudioProcessorEditor::applyPreset (int) {}
void PelvoTirelAudioProcessorEditor::stepPreset (int) {}
void PelvoTirelAudioProcessorEditor::switchSlot (int) {}
