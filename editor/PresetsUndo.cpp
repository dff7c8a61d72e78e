/*
 * Keeps the editor's undo and redo history as whole snapshots of the snapshotParameterIds, and
 * applies factory presets and A/B switches through the same parameter writes. A new step goes
 * through appendToHistory, which caps the undo stack and empties the redo stack; undo and redo
 * each capture the current state onto the other stack before applying the popped snapshot. While a
 * snapshot or preset is written, applyingState is set and suppressToggleUndo is held true, so that
 * handlers fired by the parameter changes do not record steps of their own. Every write lands in
 * the processor's value tree as a raw (unnormalised) value.
 */
#include "editor/PluginEditor.h"
#include "engine/ParameterLayout.h"

namespace mv
{
// Index k of a ParameterSnapshot holds this list's k-th parameter; captureSnapshot,
// pushUndoSnapshotWith and applySnapshot all rely on this order.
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

// Each row is indexed by presetId - 1 in applyPreset, and each column matches presetParameterIds.
const std::array<std::array<float, numPresetParameters>, numFactoryPresets> factoryPresets { {
    { 0.0f, 0.0f, 0.0f, 8.0f, 0.54f, 20.0f, 0.0f, 9500.0f, 10.0f, 12.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { 0.0f, 0.0f, -35.0f, 12.0f, 0.62f, 24.0f, 0.0f, 6800.0f, 24.0f, 22.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { -1.0f, 0.0f, -8.0f, 4.0f, 0.39f, 27.0f, 0.0f, 13000.0f, 28.0f, 8.0f, 0.0f, 0.0f, 100.0f, 0.0f, -1.0f, 100.0f, 0.0f, 0.0f, 0.0f },
    { 0.0f, 0.0f, 45.0f, 34.0f, 0.54f, 28.0f, 0.0f, 8200.0f, 14.0f, 5.0f, 0.0f, 0.0f, 100.0f, 0.0f, -1.0f, 100.0f, 0.0f, 0.0f, 0.0f },
} };
} // namespace mv

namespace
{
using Snapshot = PelvoTirelAudioProcessorEditor::ParameterSnapshot;

// Checked only when a new step is appended; undo and redo move entries without trimming.
constexpr size_t maxUndoSnapshots = 100;

/** Records a new user-level step: the oldest step goes beyond the limit, and the undone steps
    become unreachable. */
void appendToHistory (std::vector<Snapshot>& undoStack, std::vector<Snapshot>& redoStack, const Snapshot& snapshot)
{
    undoStack.push_back (snapshot);

    // Only one entry is added per call, so dropping the front entry is enough to stay at 100.
    if (undoStack.size() > maxUndoSnapshots)
        undoStack.erase (undoStack.begin());

    redoStack.clear();
}
} // namespace

void PelvoTirelAudioProcessorEditor::setParameterValue (const juce::String& paramID, float rawValue)
{
    mv::setRawParameter (processorRef.apvts, paramID, rawValue);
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
    // Raw 0 selects ODD and raw 1 selects EVEN; the buttons change without notification, so their
    // click handlers do not run.
    const auto even = processorRef.apvts.getRawParameterValue ("harmonicsmode")->load() >= 0.5f;
    oddButton.setToggleState (! even, juce::dontSendNotification);
    evenButton.setToggleState (even, juce::dontSendNotification);
}

void PelvoTirelAudioProcessorEditor::pushUndoSnapshot()
{
    appendToHistory (undoStack, redoStack, captureSnapshot());
    updateUndoRedoButtons();
}

// For edits whose parameter has already changed: the stored step holds valueBefore for that
// parameter and current values elsewhere. An id not in the list leaves the plain current snapshot.
void PelvoTirelAudioProcessorEditor::pushUndoSnapshotWith (const juce::String& paramID, float valueBefore)
{
    auto snapshot = captureSnapshot();

    for (size_t k = 0; k < snapshot.size(); ++k)
    {
        if (paramID == mv::snapshotParameterIds[k])
        {
            snapshot[k] = valueBefore;
            break;
        }
    }

    appendToHistory (undoStack, redoStack, snapshot);
    updateUndoRedoButtons();
}

void PelvoTirelAudioProcessorEditor::undo()
{
    // With nothing to undo, the redo stack is left untouched.
    if (undoStack.empty())
        return;

    // The present state goes onto the redo stack first, so a following redo returns to it.
    redoStack.push_back (captureSnapshot());
    const auto snapshot = undoStack.back();
    undoStack.pop_back();
    applySnapshot (snapshot);
}

void PelvoTirelAudioProcessorEditor::redo()
{
    if (redoStack.empty())
        return;

    // Redo only moves entries between the stacks, so together they stay within the limit.
    undoStack.push_back (captureSnapshot());
    const auto snapshot = redoStack.back();
    redoStack.pop_back();
    applySnapshot (snapshot);
}

void PelvoTirelAudioProcessorEditor::applySnapshot (const ParameterSnapshot& snapshot)
{
    {
        const juce::ScopedValueSetter<bool> quietToggles (suppressToggleUndo, true);
        // applyPreset reads this flag and records no extra undo step while it is set.
        applyingState = true;

        for (size_t k = 0; k < snapshot.size(); ++k)
            setParameterValue (mv::snapshotParameterIds[k], snapshot[k]);

        // Set quietly so the box's change handler does not apply a preset; id 5 is outside 1..4,
        // so stepPreset then starts from preset 1.
        presetBox.setSelectedId (5, juce::dontSendNotification);

        applyingState = false;
    }

    syncHarmonicsButtons();
    updateUndoRedoButtons();
    repaint();
}

void PelvoTirelAudioProcessorEditor::applyPreset (int presetId)
{
    // Ids outside 1..numFactoryPresets are ignored, for example 5.
    if (presetId < 1 || presetId > mv::numFactoryPresets)
        return;

    // When reached from inside a state apply, that caller owns the undo step.
    if (! applyingState)
        pushUndoSnapshot();

    {
        const juce::ScopedValueSetter<bool> quietToggles (suppressToggleUndo, true);
        applyingState = true;

        const auto& values = mv::factoryPresets[(size_t) (presetId - 1)];
        for (size_t k = 0; k < values.size(); ++k)
            setParameterValue (mv::presetParameterIds[k], values[k]);

        // The solo switch is not in the preset rows, so each preset turns it off explicitly.
        setParameterValue ("monobassolo", 0.0f);
        presetBox.setSelectedId (presetId, juce::dontSendNotification);

        // The active A/B slot follows the preset; the other slot keeps what it holds.
        processorRef.selectSlot (processorRef.activeSlot.load());
        syncHarmonicsButtons();

        applyingState = false;
    }

    updateUndoRedoButtons();
}

void PelvoTirelAudioProcessorEditor::stepPreset (int step)
{
    auto current = presetBox.getSelectedId();
    if (current < 1 || current > mv::numFactoryPresets)
        current = 1;

    // Adding numFactoryPresets keeps the dividend non-negative for steps down to -4. From 1 with
    // step -1: (0 - 1 + 4) % 4 + 1 = 4; from 4 with step +1: (3 + 1 + 4) % 4 + 1 = 1.
    const auto next = ((current - 1 + step + mv::numFactoryPresets) % mv::numFactoryPresets) + 1;

    // The box's change handler applies the preset before this returns.
    presetBox.setSelectedId (next, juce::sendNotificationSync);
}

void PelvoTirelAudioProcessorEditor::switchSlot (int slot)
{
    // One switch is one undo step, the A/B handler's own: the toggles that flip while the slot is
    // applied follow their parameters without recording half-switched steps of their own.
    {
        const juce::ScopedValueSetter<bool> quietToggles (suppressToggleUndo, true);
        processorRef.selectSlot (slot);
    }
    // Set without notification so the slot buttons' own handlers are not called again.
    slotAButton.setToggleState (slot == 0, juce::dontSendNotification);
    slotBButton.setToggleState (slot == 1, juce::dontSendNotification);
    syncHarmonicsButtons();
}
