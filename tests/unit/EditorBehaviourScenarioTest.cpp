#include "EditorBehaviourFixture.h"
#include "EngineFixture.h"

/** A session as a user has it: presets, a knob, HQ, A/B, an analysis, then undo all the way back. */
TEST_F (EditorBehaviourTest, UndoingEverythingStepByStepReturnsToTheOpeningState)
{
    // The host prepared the plug-in and restored a session that matches no preset before the editor opens.
    editor.reset();
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    processor.prepareToPlay (sampleRate, blockSize);
    setRaw ("width", 33.3f);
    setRaw ("monobasson", 1.0f);
    setRaw ("harmonicsmode", 1.0f);
    setRaw ("harmonicsamount", 12.5f);
    setRaw ("airfreq", 15123.0f);
    setRaw ("ceiling", -3.2f);
    processor.captureSlot (1); // both slots hold the session
    openEditor();
    editor->stopTimer();
    tick (4);

    const auto opening = allRawValues();
    int steps = 0;
    const auto expectSteps = [&] (int added, const char* what)
    {
        steps += added;
        EXPECT_EQ (undoCount(), (size_t) steps) << what;
    };

    // Every preset, from the box, the arrows and the main menu.
    choosePreset (2);
    expectSteps (1, "box");
    click (editor->nextPresetButton);
    expectSteps (1, "next");
    click (editor->nextPresetButton);
    expectSteps (1, "next");
    mouseClick (editor->menuButton);
    chooseFromMenu ({ "Presets", "Mastering  -  Balanced" });
    expectSteps (1, "menu preset");
    expectPresetValues (1);
    tick();

    dragKnob ("clarity", 40.0f);
    expectSteps (1, "knob");
    EXPECT_NE (raw ("clarity"), 20.0f);
    click (editor->hqToggle);
    expectSteps (1, "HQ");
    click (editor->evenButton);
    expectSteps (1, "EVEN");
    tick();

    // Slot B still holds the opening values, so the switch flips HQ back and Mono Maker on: still one step.
    click (editor->slotBButton);
    expectSteps (1, "B");
    EXPECT_EQ (raw ("width"), opening.at ("width"));
    click (editor->slotAButton);
    expectSteps (1, "A");
    EXPECT_EQ (raw ("oversample"), 1.0f);
    tick();

    // An analysis of a playing programme, from click to "IA OK", with the timer ticking every 41 ms.
    click (editor->analyzeButton);
    auto programme = enginetest::makeProgramme (2, (int) sampleRate * 3, sampleRate);
    juce::MidiBuffer midi;
    int highestPercent = -1;
    for (int start = 0; start + blockSize <= programme.getNumSamples() && analysisState() == mv::listening; start += blockSize)
    {
        juce::AudioBuffer<float> block (programme.getArrayOfWritePointers(), 2, start, blockSize);
        processor.processBlock (block, midi);

        if ((start / blockSize) % 4 == 3)
        {
            tick();
            if (analysisState() == mv::listening)
                highestPercent = editor->analyzeButton.getButtonText().fromFirstOccurrenceOf (" ", false, false).getIntValue();
        }
    }
    ASSERT_EQ (analysisState(), mv::resultsReady);
    EXPECT_GT (highestPercent, 50);
    EXPECT_LE (highestPercent, 99);

    tick();
    expectSteps (1, "analysis");
    EXPECT_EQ (editor->analyzeButton.getButtonText(), "IA OK");
    for (size_t k = 0; k < processor.analysisResults.size(); ++k)
        EXPECT_EQ (raw (mv::analysisTargetParameterIds[k]), snapped (mv::analysisTargetParameterIds[k], processor.analysisResults[k]))
            << mv::analysisTargetParameterIds[k];
    const auto finalState = allRawValues();

    // Back, one Undo click at a time.
    int undone = 0;
    while (editor->undoButton.isEnabled())
    {
        click (editor->undoButton);
        ++undone;
        tick();
    }
    EXPECT_EQ (undone, steps);
    EXPECT_EQ (allRawValues(), opening);
    EXPECT_EQ (editor->presetBox.getText(), "User / Custom");

    // And forward again to where the session ended.
    while (editor->redoButton.isEnabled())
        click (editor->redoButton);
    EXPECT_EQ (allRawValues(), finalState);
}
