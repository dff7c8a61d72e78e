/*
 * Checks how the editor's controls turn user clicks and host parameter changes into undo steps and
 * preset-box updates. It covers preset stepping and choosing, the A/B slots, the harmonics
 * buttons, three on/off toggles, the start-up grace period, the hidden bypass toggle and the
 * tooltip window. Preset ids 1 to 4 are presets and id 5 is "User / Custom". Tests that need the
 * start-up phase over call finishStartUp first, and tests that reopen the editor stop its timer so
 * only explicit ticks move it on.
 */
#include "EditorBehaviourFixture.h"

TEST_F (EditorBehaviourTest, PresetStepsFromEveryBoxState)
{
    finishStartUp();

    // Box state before the step (0: nothing selected), then where Next and Previous go.
    const struct { int shown, next, previous; } cases[] {
        { 1, 2, 4 }, { 2, 3, 1 }, { 3, 4, 2 }, { 4, 1, 3 }, { 5, 2, 4 }, { 0, 2, 4 },
    };

    for (const auto& c : cases)
    {
        for (const bool forward : { true, false })
        {
            setRaw ("width", 63.0f); // a value no preset has, so the preset visibly lands
            editor->presetBox.setSelectedId (c.shown, juce::dontSendNotification);
            const auto entries = undoCount();

            click (forward ? editor->nextPresetButton : editor->prevPresetButton);

            const auto expected = forward ? c.next : c.previous;
            SCOPED_TRACE (juce::String ("from ") + juce::String (c.shown) + (forward ? " next" : " previous"));
            EXPECT_EQ (editor->presetBox.getSelectedId(), expected);
            expectPresetValues (expected);
            // Each step is exactly one undo entry.
            EXPECT_EQ (undoCount(), entries + 1);
        }
    }
}

// No finishStartUp here: this runs right after opening, with preset 1 shown.
TEST_F (EditorBehaviourTest, ChoosingFromTheBoxAppliesOnlyARealChange)
{
    // Right after opening, with values that are no preset's.
    setRaw ("width", 63.0f);
    tick();
    const auto before = allRawValues();

    // The item already shown: nothing happens.
    choosePreset (1);
    EXPECT_EQ (allRawValues(), before);
    EXPECT_EQ (undoCount(), 0u);

    // "User / Custom" is no preset.
    choosePreset (5);
    EXPECT_EQ (allRawValues(), before);
    EXPECT_EQ (undoCount(), 0u);

    // A different preset applies, as one step.
    choosePreset (2);
    expectPresetValues (2);
    EXPECT_EQ (undoCount(), 1u);

    // Out-of-range ids do nothing at all.
    for (const int id : { 0, 5, -1, 9 })
        editor->applyPreset (id);
    EXPECT_EQ (undoCount(), 1u);
    expectPresetValues (2);
}

// Clicking the slot already active stores the live values into it and records a step, though no
// parameter moves.
TEST_F (EditorBehaviourTest, ClickingTheActiveSlotStoresIntoItAndChangesNothing)
{
    finishStartUp();
    setRaw ("air", 55.0f);
    const auto before = allRawValues();

    click (editor->slotAButton);

    EXPECT_EQ (allRawValues(), before);
    EXPECT_EQ (undoCount(), 1u);
    EXPECT_EQ (processor.activeSlot.load(), 0);
    EXPECT_EQ (processor.slotValues[0][slotIndex ("air")], 55.0f);
    EXPECT_TRUE (editor->slotAButton.getToggleState());
    EXPECT_FALSE (editor->slotBButton.getToggleState());
    EXPECT_EQ (editor->presetBox.getText(), "User / Custom");
}

// Every harmonics click is a step, even one on the button already on, and none of them touches the
// preset box.
TEST_F (EditorBehaviourTest, HarmonicsButtonsRecordEveryClickAndKeepThePresetBox)
{
    finishStartUp();
    choosePreset (3);
    const auto entries = undoCount();

    const struct { juce::Button* button; float mode; } clicks[] {
        { &editor->oddButton, 0.0f }, // already on: still a step
        { &editor->evenButton, 1.0f },
        { &editor->evenButton, 1.0f },
        { &editor->oddButton, 0.0f },
    };
    size_t expectedEntries = entries;
    for (const auto& c : clicks)
    {
        click (*c.button);
        EXPECT_EQ (raw ("harmonicsmode"), c.mode);
        EXPECT_EQ (undoCount(), ++expectedEntries);
        EXPECT_EQ (editor->evenButton.getToggleState(), c.mode > 0.5f);
        EXPECT_EQ (editor->oddButton.getToggleState(), c.mode < 0.5f);
        EXPECT_EQ (editor->presetBox.getSelectedId(), 3);
    }
}

namespace
{
// Pairs a parameter id with an accessor for its toggle on a given editor, so tests can loop over
// the three toggles even after the editor is recreated.
struct ToggleCase
{
    const char* paramID;
    juce::Button* (*toggle) (PelvoTirelAudioProcessorEditor&);
};

const ToggleCase toggleCases[] {
    { "oversample", [] (PelvoTirelAudioProcessorEditor& e) -> juce::Button* { return &e.hqToggle; } },
    { "monobasson", [] (PelvoTirelAudioProcessorEditor& e) -> juce::Button* { return &e.monoBassOnToggle; } },
    { "monobassolo", [] (PelvoTirelAudioProcessorEditor& e) -> juce::Button* { return &e.monoBassSoloToggle; } },
};
} // namespace

// startupTicks counts to 4 and stays there; toggle undo is suppressed on ticks 1 to 3, and edits
// mark the box custom from tick 4 on.
TEST_F (EditorBehaviourTest, StartUpTicksEndTheGracePeriodOnTheFourth)
{
    const struct { int tick; bool suppress, markCustom; int counted; } ticks[] {
        { 1, true, false, 1 }, { 2, true, false, 2 }, { 3, true, false, 3 }, { 4, false, true, 4 }, { 5, false, true, 4 }, { 9, false, true, 4 },
    };
    int done = 0;
    for (const auto& t : ticks)
    {
        // Runs only the ticks since the last check, e.g. four ticks between the rows for 5 and 9.
        tick (t.tick - done);
        done = t.tick;
        EXPECT_EQ (editor->suppressToggleUndo, t.suppress) << "tick " << t.tick;
        EXPECT_EQ (editor->editsMarkCustom, t.markCustom) << "tick " << t.tick;
        EXPECT_EQ (editor->startupTicks, t.counted) << "tick " << t.tick;
    }
}

// Without finishStartUp, a click and the host moving it back both record nothing and the box keeps
// preset 1.
TEST_F (EditorBehaviourTest, TogglesRecordNothingDuringStartUp)
{
    for (const auto& c : toggleCases)
    {
        auto& toggle = *c.toggle (*editor);
        const auto before = raw (c.paramID);

        click (toggle); // a user click in the first ticks
        EXPECT_NE (raw (c.paramID), before) << c.paramID;
        tick();
        setRaw (c.paramID, before); // and the host moving it back
        EXPECT_EQ (toggle.getToggleState(), before > 0.5f) << c.paramID;
    }
    EXPECT_LT (editor->startupTicks, 4);
    EXPECT_EQ (undoCount(), 0u);
    EXPECT_EQ (editor->presetBox.getSelectedId(), 1);
}

TEST_F (EditorBehaviourTest, OperationsInTheFirstTicksLeaveTheStartUpPhaseUntilTheFourth)
{
    /** Results that switch Mono Maker on, as an analysis finished while the window was closed. */
    const mv::AnalysisResults results { -12.0f, 20.0f, 0.61f, 31.0f, 11000.0f, 18.0f, 24.0f,
                                        120.0f, 1.0f, -1.5f, 6.0f, 8.0f, 4.0f };

    // Each operation runs before or on the first tick, and the first tick is done when it returns.
    const struct { const char* what; std::function<void()> operation; } cases[] {
        { "analysis results on the first tick", [&] { engineFinishes (results); tick(); } },
        { "preset chosen at once", [&] { choosePreset (3); tick(); } },
        { "preset, then Undo", [&] { choosePreset (4); click (editor->undoButton); tick(); } },
        { "reset from the main menu", [&] {
              mouseClick (editor->menuButton);
              chooseFromMenu ({ "Reset to Mastering  -  Balanced" });
              tick(); } },
        { "A/B switch", [&] { click (editor->slotBButton); tick(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Slot B is set to differ from A in HQ and Mono solo, so switching slots flips toggles
        // during start-up.
        editor.reset();
        processor.selectSlot (0);
        processor.captureSlot (1);
        processor.slotValues[1][slotIndex ("oversample")] = 1.0f - raw ("oversample");
        processor.slotValues[1][slotIndex ("monobassolo")] = 1.0f - raw ("monobassolo");
        openEditor();
        editor->stopTimer();

        c.operation();
        // None of the operations shortens start-up: after each, exactly one tick has counted and
        // suppression is still on.
        EXPECT_EQ (editor->startupTicks, 1);
        EXPECT_TRUE (editor->suppressToggleUndo);

        // Host changes of HQ on ticks 2 and 3 record nothing and leave the box alone.
        const auto box = editor->presetBox.getSelectedId();
        const auto entries = undoCount();
        const auto redoEntries = redoCount();
        for (int t = 2; t <= 3; ++t)
        {
            tick();
            setRaw ("oversample", raw ("oversample") > 0.5f ? 0.0f : 1.0f);
            EXPECT_EQ (editor->hqToggle.getToggleState(), raw ("oversample") > 0.5f) << "tick " << t;
            EXPECT_EQ (undoCount(), entries) << "tick " << t;
            EXPECT_EQ (redoCount(), redoEntries) << "tick " << t;
            EXPECT_EQ (editor->presetBox.getSelectedId(), box) << "tick " << t;
            EXPECT_TRUE (editor->suppressToggleUndo) << "tick " << t;
        }

        // After the fourth tick the same change is one step.
        tick();
        EXPECT_FALSE (editor->suppressToggleUndo);
        const auto before = raw ("oversample");
        setRaw ("oversample", before > 0.5f ? 0.0f : 1.0f);
        EXPECT_EQ (undoCount(), entries + 1);
        // The guard keeps back() off an empty stack when the expectation above has already failed.
        if (undoCount() > 0)
        {
            EXPECT_EQ (snapshotValue (editor->undoStack.back(), "oversample"), before);
        }
        EXPECT_EQ (editor->presetBox.getSelectedId(), 5);
    }
}

// After start-up, a toggle changed by click or by host records one step holding its earlier value
// and marks the box custom.
TEST_F (EditorBehaviourTest, TogglesRecordTheirEarlierValueAfterStartUpFromClicksAndTheHost)
{
    finishStartUp();

    for (const auto& c : toggleCases)
    {
        for (const bool byHost : { false, true })
        {
            SCOPED_TRACE (juce::String (c.paramID) + (byHost ? " by host" : " by click"));
            auto& toggle = *c.toggle (*editor);
            editor->presetBox.setSelectedId (2, juce::dontSendNotification);
            const auto before = raw (c.paramID);
            const auto entries = undoCount();

            if (byHost)
                setRaw (c.paramID, before > 0.5f ? 0.0f : 1.0f);
            else
                click (toggle);

            EXPECT_EQ (raw (c.paramID), before > 0.5f ? 0.0f : 1.0f);
            EXPECT_EQ (toggle.getToggleState(), raw (c.paramID) > 0.5f);
            ASSERT_EQ (undoCount(), entries + 1);
            EXPECT_EQ (snapshotValue (editor->undoStack.back(), c.paramID), before);
            EXPECT_EQ (editor->presetBox.getSelectedId(), 5);
        }
    }

    // A host change to a value the toggle already shows records nothing.
    const auto entries = undoCount();
    setRaw ("monobasson", raw ("monobasson"));
    EXPECT_EQ (undoCount(), entries);
}

// Slot B differs from A in width and in whichever toggles each case lists.
TEST_F (EditorBehaviourTest, SlotSwitchIsOneStepWhicheverTogglesFlip)
{
    // Which of the slot's switches differ from the live values when B is chosen.
    const struct { std::vector<const char*> flipped; } cases[] {
        { {} },
        { { "oversample" } },
        { { "monobasson" } },
        { { "monobassolo" } },
        { { "oversample", "monobasson", "monobassolo" } },
    };

    for (const auto& c : cases)
    {
        editor.reset();
        processor.selectSlot (0);
        for (const auto* id : { "oversample", "monobasson", "monobassolo" })
            setRaw (id, 0.0f);
        setRaw ("width", 20.0f);
        processor.captureSlot (0);
        processor.captureSlot (1);
        processor.slotValues[1][slotIndex ("width")] = 70.0f;
        for (const auto* id : c.flipped)
            processor.slotValues[1][slotIndex (id)] = 1.0f;

        openEditor();
        editor->stopTimer();
        finishStartUp();
        const auto atA = allRawValues();

        SCOPED_TRACE (c.flipped.size());
        click (editor->slotBButton);
        EXPECT_EQ (undoCount(), 1u); // the A/B handler's own step; the flipped toggles only follow
        EXPECT_EQ (raw ("width"), 70.0f);
        for (const auto* id : c.flipped)
            EXPECT_EQ (raw (id), 1.0f) << id;
        EXPECT_TRUE (editor->slotBButton.getToggleState());
        EXPECT_FALSE (editor->slotAButton.getToggleState());
        EXPECT_EQ (editor->presetBox.getSelectedId(), 5);

        // One Undo comes back to slot A's values exactly; the slot stays B.
        click (editor->undoButton);
        // The slot switch was the only entry, so Undo disables the button; values return to A's,
        // but the active slot remains B.
        EXPECT_FALSE (editor->undoButton.isEnabled());
        EXPECT_EQ (allRawValues(), atA);
        EXPECT_EQ (processor.activeSlot.load(), 1);

        // B stores the live values (A's, after the undos) as it is left, so going back flips nothing.
        const auto entries = undoCount();
        // Leaving B stores the live values into it, so returning to A changes no value and adds
        // one step.
        click (editor->slotAButton);
        EXPECT_EQ (processor.activeSlot.load(), 0);
        EXPECT_EQ (allRawValues(), atA);
        EXPECT_EQ (undoCount(), entries + 1);
    }
}

// The bypass toggle is neither parented nor visible and has no click handler; it only mirrors the
// parameter, recording nothing.
TEST_F (EditorBehaviourTest, HiddenBypassToggleOnlyFollowsItsParameter)
{
    EXPECT_EQ (editor->bypassToggle.getParentComponent(), nullptr);
    EXPECT_FALSE (editor->bypassToggle.isVisible());
    EXPECT_FALSE (static_cast<bool> (editor->bypassToggle.onClick));

    finishStartUp();
    setRaw ("bypass", 1.0f);
    EXPECT_TRUE (editor->bypassToggle.getToggleState());
    EXPECT_EQ (undoCount(), 0u);
    setRaw ("bypass", 0.0f);
    EXPECT_FALSE (editor->bypassToggle.getToggleState());
}

TEST_F (EditorBehaviourTest, ControlsShowTheirTooltipsInTheEditorsOwnTooltipWindow)
{
    // The tooltip window is the editor's own child, and the last one, so a tip is drawn above
    // every control inside the editor's bounds.
    EXPECT_EQ (editor->tooltipWindow.getParentComponent(), editor.get());
    EXPECT_EQ (editor->presetBox.getTooltip(), "Select a starting preset. Editing a control changes this to User / Custom.");
    EXPECT_EQ (editor->undoButton.getTooltip(), "Undo the last parameter or preset change.");
    EXPECT_EQ (editor->monoBassSoloToggle.getTooltip(),
               "Audition only the processed mono low-frequency band below the Mono Maker cutoff.");

    // A tip appears inside the editor, above every control.
    editor->tooltipWindow.displayTip (editor->slotBButton.getScreenBounds().getCentre(), editor->slotBButton.getTooltip());
    EXPECT_TRUE (editor->tooltipWindow.isVisible());
    EXPECT_TRUE (editor->getLocalBounds().contains (editor->tooltipWindow.getBounds()));
    EXPECT_EQ (editor->getChildren().getLast(), &editor->tooltipWindow);
    editor->tooltipWindow.hideTip();
}
