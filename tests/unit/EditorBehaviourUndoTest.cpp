#include "EditorBehaviourFixture.h"

TEST_F (EditorBehaviourTest, UndoHistoryKeepsTheLast100StepsAndUndoesToTheSecondOldest)
{
    finishStartUp();

    // 101 user steps, each recording the state with a different "width".
    for (int step = 0; step <= 100; ++step)
    {
        setRaw ("width", (float) step);
        click (editor->oddButton);
    }
    setRaw ("width", 77.5f);

    EXPECT_EQ (undoCount(), 100u);
    EXPECT_EQ (snapshotValue (editor->undoStack.front(), "width"), 1.0f); // the first push is gone

    for (int i = 0; i < 100; ++i)
        click (editor->undoButton);

    EXPECT_EQ (raw ("width"), 1.0f);
    EXPECT_EQ (undoCount(), 0u);
    EXPECT_EQ (redoCount(), 100u);
    EXPECT_FALSE (editor->undoButton.isEnabled());
    EXPECT_TRUE (editor->redoButton.isEnabled());

    // A disabled Undo does nothing, and neither does undo on an empty history.
    click (editor->undoButton);
    editor->undo();
    EXPECT_EQ (raw ("width"), 1.0f);
    EXPECT_EQ (redoCount(), 100u);

    // Redoing everything comes back to the latest state; the two stacks never exceed 100 together.
    for (int i = 0; i < 100; ++i)
        click (editor->redoButton);
    EXPECT_EQ (raw ("width"), 77.5f);
    EXPECT_EQ (undoCount(), 100u);
    EXPECT_EQ (redoCount(), 0u);
    EXPECT_FALSE (editor->redoButton.isEnabled());
}

TEST_F (EditorBehaviourTest, RedoFollowsUndoAndAnyNewStepClearsIt)
{
    finishStartUp();
    setRaw ("air", 30.0f);
    click (editor->evenButton); // step 1: before it "harmonicsmode" was 0
    setRaw ("air", 40.0f);

    click (editor->undoButton);
    EXPECT_EQ (raw ("harmonicsmode"), 0.0f);
    EXPECT_EQ (raw ("air"), 30.0f);
    EXPECT_TRUE (editor->redoButton.isEnabled());

    click (editor->redoButton); // back to the state from before the undo
    EXPECT_EQ (raw ("harmonicsmode"), 1.0f);
    EXPECT_EQ (raw ("air"), 40.0f);

    click (editor->undoButton); // and the undone state once more
    EXPECT_EQ (raw ("harmonicsmode"), 0.0f);
    EXPECT_EQ (raw ("air"), 30.0f);
    EXPECT_EQ (redoCount(), 1u);

    // Every kind of new step empties the redo history.
    const struct { const char* what; std::function<void()> step; } newSteps[] {
        { "ODD", [this] { click (editor->oddButton); } },
        { "preset", [this] { click (editor->nextPresetButton); } },
        { "A", [this] { click (editor->slotAButton); } },
        { "HQ", [this] { click (editor->hqToggle); } },
        { "knob drag", [this] { dragKnob ("clarity", 30.0f); } },
    };
    for (const auto& s : newSteps)
    {
        click (editor->undoButton);
        ASSERT_GT (redoCount(), 0u) << s.what;
        s.step();
        EXPECT_EQ (redoCount(), 0u) << s.what;
        EXPECT_FALSE (editor->redoButton.isEnabled()) << s.what;
    }
}

TEST_F (EditorBehaviourTest, UndoOfAPresetRestoresTheValuesBeforeItAndShowsUserCustom)
{
    // The defaults are exactly the first preset's values.
    finishStartUp();
    const auto opening = allRawValues();

    click (editor->nextPresetButton);
    expectPresetValues (2);
    EXPECT_EQ (editor->presetBox.getText(), "Warm  &  Wide");
    EXPECT_EQ (undoCount(), 1u);

    click (editor->undoButton);
    EXPECT_EQ (allRawValues(), opening);
    EXPECT_EQ (editor->presetBox.getSelectedId(), 5);
    EXPECT_EQ (editor->presetBox.getText(), "User / Custom");
}

TEST_F (EditorBehaviourTest, UndoAfterHqRestoresTheValueFromBeforeTheClick)
{
    finishStartUp();

    for (const bool startOn : { false, true })
    {
        setRaw ("oversample", startOn ? 1.0f : 0.0f);
        const auto entries = undoCount();

        click (editor->hqToggle);
        EXPECT_EQ (raw ("oversample"), startOn ? 0.0f : 1.0f);
        ASSERT_EQ (undoCount(), entries + 1);
        EXPECT_EQ (snapshotValue (editor->undoStack.back(), "oversample"), startOn ? 1.0f : 0.0f);

        click (editor->undoButton);
        EXPECT_EQ (raw ("oversample"), startOn ? 1.0f : 0.0f);
        EXPECT_EQ (editor->hqToggle.getToggleState(), startOn);
    }
}

TEST_F (EditorBehaviourTest, PresetTurnsSoloOffKeepsBypassAndRecordsOneStep)
{
    finishStartUp();
    for (const auto* id : { "oversample", "monobasson", "monobassolo", "bypass" })
        setRaw (id, 1.0f);
    setRaw ("harmonicsmode", 1.0f);

    const auto entries = undoCount();
    click (editor->prevPresetButton); // from "Mastering  -  Balanced" to "Tight Low End"

    EXPECT_EQ (undoCount(), entries + 1); // the toggles follow their parameters without recording
    expectPresetValues (4);
    EXPECT_EQ (raw ("monobassolo"), 0.0f);
    EXPECT_EQ (raw ("bypass"), 1.0f);
    EXPECT_FALSE (editor->hqToggle.getToggleState());
    EXPECT_FALSE (editor->monoBassOnToggle.getToggleState());
    EXPECT_FALSE (editor->monoBassSoloToggle.getToggleState());
    EXPECT_TRUE (editor->bypassToggle.getToggleState());
    EXPECT_TRUE (editor->oddButton.getToggleState());
    EXPECT_FALSE (editor->evenButton.getToggleState());
    EXPECT_EQ (editor->presetBox.getText(), "Tight Low End");

    // Later edits are recorded again: the flags are cleared at the end of the preset.
    click (editor->monoBassOnToggle);
    EXPECT_EQ (undoCount(), entries + 2);
}

TEST_F (EditorBehaviourTest, PresetStoresIntoTheActiveSlotOnlyAndUndoIntoNone)
{
    finishStartUp();
    click (editor->slotBButton);
    ASSERT_EQ (processor.activeSlot.load(), 1);

    float slotABefore[mv::numSlotParameters];
    std::copy (std::begin (processor.slotValues[0]), std::end (processor.slotValues[0]), std::begin (slotABefore));

    choosePreset (3);
    expectPresetValues (3);
    for (int i = 0; i < mv::numSlotParameters; ++i)
    {
        EXPECT_EQ (processor.slotValues[1][i], raw (mv::slotParameterIds[(size_t) i])) << mv::slotParameterIds[(size_t) i];
        EXPECT_EQ (processor.slotValues[0][i], slotABefore[i]) << mv::slotParameterIds[(size_t) i];
    }

    float slotBAfterPreset[mv::numSlotParameters];
    std::copy (std::begin (processor.slotValues[1]), std::end (processor.slotValues[1]), std::begin (slotBAfterPreset));

    click (editor->undoButton);
    EXPECT_NE (raw ("airfreq"), 13000.0f);
    for (int i = 0; i < mv::numSlotParameters; ++i)
        EXPECT_EQ (processor.slotValues[1][i], slotBAfterPreset[i]) << mv::slotParameterIds[(size_t) i];
}

TEST_F (EditorBehaviourTest, HarmonicsButtonsFollowTheParameter)
{
    const struct { float mode; bool oddOn; } cases[] { { 1.0f, false }, { 0.0f, true } };
    for (const auto& c : cases)
    {
        setRaw ("harmonicsmode", c.mode);
        tick();
        EXPECT_EQ (editor->oddButton.getToggleState(), c.oddOn) << c.mode;
        EXPECT_EQ (editor->evenButton.getToggleState(), ! c.oddOn) << c.mode;
    }
}

TEST_F (EditorBehaviourTest, OneSlotSwitchIsOneUndoStepThatUndoAndRedoTakeWhole)
{
    // Slot A: output -3 dB, mix 80 %, HQ, Mono Maker and solo off, ODD. Slot B differs in all three
    // toggles, in the harmonics mode and in ordinary values.
    editor.reset();
    processor.selectSlot (0);
    for (const auto* id : { "oversample", "monobasson", "monobassolo", "harmonicsmode" })
        setRaw (id, 0.0f);
    setRaw ("output", -3.0f);
    setRaw ("mix", 80.0f);
    setRaw ("ceiling", 0.0f);
    setRaw ("width", 20.0f);
    processor.captureSlot (0);
    processor.captureSlot (1);
    const struct { const char* id; float value; } slotB[] {
        { "output", 2.0f }, { "mix", 50.0f }, { "ceiling", -1.5f }, { "width", 70.0f }, { "oversample", 1.0f },
        { "monobasson", 1.0f }, { "monobassolo", 1.0f }, { "harmonicsmode", 1.0f },
    };
    for (const auto& v : slotB)
        processor.slotValues[1][slotIndex (v.id)] = v.value;

    openEditor();
    editor->stopTimer();
    finishStartUp();
    editor->presetBox.setSelectedId (2, juce::dontSendNotification);
    const auto atA = allRawValues();

    const auto expectControlsFollow = [this] (bool b, const char* when)
    {
        SCOPED_TRACE (when);
        EXPECT_EQ (editor->hqToggle.getToggleState(), b);
        EXPECT_EQ (editor->monoBassOnToggle.getToggleState(), b);
        EXPECT_EQ (editor->monoBassSoloToggle.getToggleState(), b);
        EXPECT_EQ (editor->evenButton.getToggleState(), b);
        EXPECT_EQ (editor->oddButton.getToggleState(), ! b);
    };

    // A to B: one step, the A/B handler's own.
    click (editor->slotBButton);
    const auto atB = allRawValues();
    for (const auto& v : slotB)
        EXPECT_EQ (atB.at (v.id), snapped (v.id, v.value)) << v.id;
    EXPECT_EQ (undoCount(), 1u);
    EXPECT_EQ (redoCount(), 0u);
    EXPECT_EQ (snapshotValue (editor->undoStack.back(), "output"), atA.at ("output"));
    EXPECT_EQ (snapshotValue (editor->undoStack.back(), "oversample"), 0.0f);
    EXPECT_FALSE (editor->suppressToggleUndo);
    EXPECT_TRUE (editor->slotBButton.getToggleState());
    EXPECT_EQ (editor->presetBox.getSelectedId(), 5);
    expectControlsFollow (true, "after the switch to B");

    // One Undo is the whole switch, one Redo brings it all back; twice over.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        click (editor->undoButton);
        EXPECT_EQ (allRawValues(), atA);
        EXPECT_EQ (undoCount(), 0u);
        EXPECT_EQ (redoCount(), 1u);
        expectControlsFollow (false, "after Undo");

        click (editor->redoButton);
        EXPECT_EQ (allRawValues(), atB);
        EXPECT_EQ (undoCount(), 1u);
        EXPECT_EQ (redoCount(), 0u);
        expectControlsFollow (true, "after Redo");
    }

    // B back to A is one more step, undone in one.
    click (editor->slotAButton);
    EXPECT_EQ (allRawValues(), atA);
    EXPECT_EQ (undoCount(), 2u);
    expectControlsFollow (false, "after the switch back to A");

    click (editor->undoButton);
    EXPECT_EQ (allRawValues(), atB);
    expectControlsFollow (true, "after undoing the switch back");
    click (editor->undoButton);
    EXPECT_EQ (allRawValues(), atA);
    expectControlsFollow (false, "after undoing both switches");
    EXPECT_FALSE (editor->undoButton.isEnabled());

    // The toggles record again as soon as the switch is over: a host change is one step.
    setRaw ("oversample", 1.0f);
    EXPECT_EQ (undoCount(), 1u);
    EXPECT_EQ (snapshotValue (editor->undoStack.back(), "oversample"), 0.0f);
}
