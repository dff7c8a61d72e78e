/*
 * Checks the editor's life cycle against a processor: its opening size and host resize limits, and
 * the names, texts, groups and flags each control starts with. It also checks that opening
 * reflects the processor's active slot and toggles without writing any parameter. Finally, it
 * checks that opening and closing many editors leaves the processor and the desktop as they were.
 * The fixture tests use the editor EditorTest opens, while the EditorOpening tests build their own
 * processor, set parameters in their own units through a 0-to-1 conversion and open editors with
 * createEditor.
 */
#include "EditorTestFixture.h"

TEST_F (EditorTest, OpensAtItsDesignSizeWithinHostResizeLimitsAndNoCorner)
{
    EXPECT_EQ (editor->getWidth(), 1080);
    EXPECT_EQ (editor->getHeight(), 638);
    EXPECT_TRUE (editor->isResizable());

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 1050);
    EXPECT_EQ (constrainer->getMinimumHeight(), 620);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1800);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1063);

    // What the host asks for is clamped into the limits.
    const struct { juce::Rectangle<int> asked, given; } requests[] {
        { { 0, 0, 400, 300 }, { 0, 0, 1050, 620 } },
        { { 0, 0, 4000, 3000 }, { 0, 0, 1800, 1063 } },
        { { 0, 0, 1300, 700 }, { 0, 0, 1300, 700 } },
    };
    for (const auto& r : requests)
    {
        auto bounds = r.asked;
        // checkBounds clamps the rectangle in place; the four false flags say no edge is being
        // dragged.
        constrainer->checkBounds (bounds, editor->getBounds(), {}, false, false, false, false);
        EXPECT_EQ (bounds, r.given);
    }

    // The editor is resizable yet adds no resize corner of its own, so size changes arrive through
    // the constrainer.
    for (auto* child : editor->getChildren())
        EXPECT_EQ (dynamic_cast<juce::ResizableCornerComponent*> (child), nullptr);
}

TEST_F (EditorTest, ControlsCarryTheirNamesTextsAndSetUp)
{
    auto& e = *editor;
    // Component name, visible text and tooltip for each button. Name and text differ only for the
    // analyze, ODD, HQ and both mono-bass controls.
    const struct { juce::Button* button; const char* name; const char* text; } buttons[] {
        { &e.menuButton, "Menu", "Menu" },
        { &e.prevPresetButton, "Previous preset", "Previous preset" },
        { &e.nextPresetButton, "Next preset", "Next preset" },
        { &e.undoButton, "Undo", "Undo" },
        { &e.redoButton, "Redo", "Redo" },
        { &e.settingsButton, "Settings", "Settings" },
        { &e.analyzeButton, "ai-analysis", "IA" },
        { &e.slotAButton, "A", "A" },
        { &e.slotBButton, "B", "B" },
        { &e.oddButton, "harmonics-odd", "ODD" },
        { &e.evenButton, "EVEN", "EVEN" },
        { &e.hqToggle, "header-hq", "HQ" },
        { &e.bypassToggle, "BYPASS", "BYPASS" },
        { &e.monoBassOnToggle, "mono-bass-toggle", "ON" },
        { &e.monoBassSoloToggle, "mono-bass-solo", "SOLO" },
    };
    for (const auto& b : buttons)
    {
        EXPECT_EQ (b.button->getName(), b.name);
        EXPECT_EQ (b.button->getButtonText(), b.text);
        // ODD and EVEN are the only buttons allowed an empty tooltip.
        EXPECT_TRUE (b.button->getTooltip().isNotEmpty() || b.button == &e.oddButton || b.button == &e.evenButton)
            << b.name;
    }

    EXPECT_TRUE (e.presetBox.getName().isEmpty());
    // The box has no component name, holds five presets with spaced separators and opens on the
    // first one.
    EXPECT_EQ (e.presetBox.getNumItems(), 5);
    EXPECT_EQ (e.presetBox.getItemText (0), "Mastering  -  Balanced");
    EXPECT_EQ (e.presetBox.getItemText (1), "Warm  &  Wide");
    EXPECT_EQ (e.presetBox.getItemText (4), "User / Custom");
    EXPECT_EQ (e.presetBox.getText(), "Mastering  -  Balanced");

    // Buttons that share a radio group id are mutually exclusive in JUCE.
    EXPECT_EQ (e.slotAButton.getRadioGroupId(), 51);
    EXPECT_EQ (e.evenButton.getRadioGroupId(), 53);
    // analyzeButton acts once per click, while hqToggle keeps its on or off state.
    EXPECT_FALSE (e.analyzeButton.getClickingTogglesState());
    EXPECT_TRUE (e.hqToggle.getClickingTogglesState());
    EXPECT_EQ (e.analyzeButton.getTooltip(),
               "Analyze 2 seconds of live input, then apply gentle settings. Change the duration in Settings.");

    // Undo and Redo start disabled; every icon button shares one skin.
    EXPECT_FALSE (e.undoButton.isEnabled());
    EXPECT_FALSE (e.redoButton.isEnabled());
    EXPECT_TRUE (e.menuButton.skinImage == e.settingsButton.skinImage);

    // Children added later lie above earlier ones; BYPASS is never a child.
    EXPECT_LT (e.getIndexOfChildComponent (&e.presetBox), e.getIndexOfChildComponent (&e.prevPresetButton));
    EXPECT_LT (e.getIndexOfChildComponent (&e.analyzeButton), e.getIndexOfChildComponent (&e.monoBassSoloToggle));
    EXPECT_EQ (e.bypassToggle.getParentComponent(), nullptr);
    EXPECT_FALSE (e.bypassToggle.isVisible());
    EXPECT_EQ (&e.getLookAndFeel(), &e.look);
    EXPECT_EQ (&e.hqToggle.getLookAndFeel(), &e.look);
    EXPECT_TRUE (e.isTimerRunning());
    // The interval is in milliseconds, so the timer fires about 24 times a second.
    EXPECT_EQ (e.getTimerInterval(), 41);
    // Both flags are in their start-up state; the knob tests show that edits leave the preset box
    // alone while editsMarkCustom is false.
    EXPECT_TRUE (e.suppressToggleUndo);
    EXPECT_FALSE (e.editsMarkCustom);
}

TEST (EditorOpening, ChangesNoParameterAndFollowsTheActiveSlot)
{
    PelvoTirelAudioProcessor processor;
    // Converts a value in the parameter's own units to the 0-to-1 range and notifies the host, as
    // a user edit would.
    auto set = [&processor] (const char* id, float value)
    {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };

    // Slot B active with other values, as a restored session might leave it.
    set ("width", 60.0f);
    // The writes after this call land while slot B is active.
    processor.selectSlot (1);
    set ("monobasson", 1.0f);
    set ("bypass", 1.0f);
    set ("harmonicsmode", 1.0f);
    set ("oversample", 1.0f);
    set ("bassamount", -12.5f);

    // A snapshot of every normalised value, compared exactly after opening, so any parameter write
    // by the editor's constructor fails the test.
    std::vector<float> before;
    for (auto* parameter : processor.getParameters())
        before.push_back (parameter->getValue());

    std::unique_ptr<juce::AudioProcessorEditor> opened (processor.createEditor());
    auto* editor = dynamic_cast<PelvoTirelAudioProcessorEditor*> (opened.get());
    ASSERT_NE (editor, nullptr);

    for (int i = 0; i < processor.getParameters().size(); ++i)
        EXPECT_EQ (processor.getParameters()[i]->getValue(), before[(size_t) i]) << i;

    // The toggles mirror slot B and the values set above: harmonicsmode 1 selects EVEN, and
    // oversample 1 turns HQ on.
    EXPECT_FALSE (editor->slotAButton.getToggleState());
    EXPECT_TRUE (editor->slotBButton.getToggleState());
    EXPECT_EQ (processor.activeSlot.load(), 1);
    EXPECT_TRUE (editor->monoBassOnToggle.getToggleState());
    EXPECT_TRUE (editor->hqToggle.getToggleState());
    EXPECT_TRUE (editor->bypassToggle.getToggleState());
    EXPECT_TRUE (editor->evenButton.getToggleState());
    EXPECT_FALSE (editor->oddButton.getToggleState());
    EXPECT_TRUE (editor->undoStack.empty());
    EXPECT_TRUE (editor->redoStack.empty());
    EXPECT_EQ (editor->presetBox.getSelectedId(), 1);
    // -12.5 shows as SOFT with its magnitude, like the -35 row of the formatValue table.
    EXPECT_EQ (editor->findKnob ("bassamount")->valueLabel.getText(), "SOFT  12.5");

    // Opening stored the live values into the active slot.
    EXPECT_EQ (processor.slotValues[1][13], 1.0f); // monobasson
    EXPECT_EQ (processor.slotValues[0][13], 0.0f);

    // The hidden BYPASS toggle still follows its parameter.
    set ("bypass", 0.0f);
    EXPECT_FALSE (editor->bypassToggle.getToggleState());
}

TEST (EditorOpening, OpeningAndClosingFiftyTimesLeavesTheProcessorAsItWas)
{
    PelvoTirelAudioProcessor processor;
    // A value other than the default, checked at the end, so nothing the editors do on open or
    // close may reset it.
    processor.analysisDurationSeconds = 5;
    const auto activeBefore = processor.activeSlot.load();

    std::vector<float> before;
    for (auto* parameter : processor.getParameters())
        before.push_back (parameter->getValue());

    for (int i = 0; i < 50; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        ASSERT_NE (editor, nullptr);
        // The size grows each pass, up to 1785 x 1061 at i = 49, all within the resize limits.
        editor->setSize (1050 + i * 15, 620 + i * 9);
        // The snapshot runs the paint code at each size, and the unique_ptr destroys the editor at
        // the end of the pass.
        auto image = editor->createComponentSnapshot (editor->getLocalBounds());
        ASSERT_TRUE (image.isValid());
    }

    for (int i = 0; i < processor.getParameters().size(); ++i)
        EXPECT_EQ (processor.getParameters()[i]->getValue(), before[(size_t) i]);
    EXPECT_EQ (processor.activeSlot.load(), activeBefore);
    EXPECT_EQ (processor.analysisDurationSeconds.load(), 5);
    // Zero desktop components means nothing the editors put on screen outlives them.
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
}
