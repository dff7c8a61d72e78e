#include "EditorBehaviourFixture.h"

/** A session as a user has it: presets, a knob, HQ, A/B, an analysis, then undo all the way back. */
TEST_F (EditorBehaviourTest, UndoingEverythingStepByStepReturnsToTheOpeningState)
{
    // The host restored a session that matches no preset before the editor opens.
    editor.reset();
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

    // Slot B still holds the opening values, so the switch flips HQ back and Mono Maker on.
    click (editor->slotBButton);
    expectSteps (3, "B");
    EXPECT_EQ (raw ("width"), opening.at ("width"));
    click (editor->slotAButton);
    expectSteps (3, "A");
    EXPECT_EQ (raw ("oversample"), 1.0f);
    tick();

    // An analysis from click to "IA OK".
    click (editor->analyzeButton);
    engineTakesRequest();
    for (const float progress : { 0.2f, 0.6f, 0.95f })
    {
        engineReports (progress);
        tick();
    }
    engineFinishes ({ -20.0f, 15.0f, 0.5f, 25.0f, 12000.0f, 20.0f, 18.0f, 90.0f, 0.0f, -2.0f, 3.0f, 5.0f, 2.0f });
    tick();
    expectSteps (1, "analysis");
    EXPECT_EQ (editor->analyzeButton.getButtonText(), "IA OK");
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
