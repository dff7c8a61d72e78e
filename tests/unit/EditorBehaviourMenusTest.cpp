/*
 * Tests the editor's main and settings pop-up menus by opening them with a direct press on the
 * Menu or Settings button, reading their items through accessibility and pressing items before the
 * message loop runs again. The checks cover item titles and their order, which items are enabled
 * or ticked, and how many undo steps each choice records. They also call handleMainMenuResult and
 * handleSettingsMenuResult directly with ids such as 0, 7, 19 and 99 and expect the settings those
 * ids leave unchanged. A result delivered after the editor is destroyed must change no parameter.
 */
#include "EditorBehaviourFixture.h"

namespace
{
/** The item's text carries the multiplication sign, stored as UTF-8. */
juce::String hqItem() { return juce::String::fromUTF8 ("High Quality 4\xc3\x97 Oversampling"); }
} // namespace

class EditorMenusTest : public EditorBehaviourTest
{
protected:
    // Each test starts once the start-up ticks are done, so the timer's start-up phase cannot
    // interfere with a menu.
    void SetUp() override
    {
        EditorBehaviourTest::SetUp();
        finishStartUp();
    }

    // mouseClick opens the menu at once, with no pump. A failing ASSERT here returns only from
    // this helper, and the calling test carries on.
    void openMainMenu()
    {
        mouseClick (editor->menuButton);
        ASSERT_NE (menuWindowWith ("Undo"), nullptr);
    }

    void openSettingsMenu()
    {
        mouseClick (editor->settingsButton);
        // The settings menu is recognised by its "Bypass Processing" item.
        ASSERT_NE (menuWindowWith ("Bypass Processing"), nullptr);
    }

    // Keeps the menu's order, so comparing with a vector checks both the order and the count.
    static std::vector<juce::String> titles (const std::vector<MenuItemInfo>& items)
    {
        std::vector<juce::String> result;
        for (const auto& item : items)
            result.push_back (item.title);
        return result;
    }
};

TEST_F (EditorMenusTest, MainMenuOffersUndoRedoPresetsAndReset)
{
    setRaw ("width", 63.0f);
    // With dontSendNotification the box moves without applying the preset, so the history stays
    // empty.
    editor->presetBox.setSelectedId (1, juce::dontSendNotification);
    openMainMenu();
    auto items = menuItems (menuWindowWith ("Undo"));
    ASSERT_EQ (titles (items), (std::vector<juce::String> { "Undo", "Redo", "Presets", "Reset to Mastering  -  Balanced" }));
    EXPECT_FALSE (items[0].enabled); // nothing to undo yet
    EXPECT_FALSE (items[1].enabled);
    EXPECT_TRUE (items[2].enabled);
    EXPECT_TRUE (items[3].enabled);

    // Pressing "Presets" opens its sub-menu at once, and the sub-menu's window is then found by
    // one of its items.
    ASSERT_TRUE (pressMenuItem ("Presets"));
    auto* presets = menuWindowWith ("Vocal Presence");
    ASSERT_NE (presets, nullptr);
    EXPECT_EQ (titles (menuItems (presets)),
               (std::vector<juce::String> { "Mastering  -  Balanced", "Warm  &  Wide", "Vocal Presence", "Tight Low End" }));

    // Choosing a preset applies it as one step, also the one the box already shows.
    chooseFromMenu ({ "Mastering  -  Balanced" });
    expectPresetValues (1);
    EXPECT_EQ (undoCount(), 1u);
    EXPECT_TRUE (openMenuWindows().empty());

    // With history on both sides, both items are offered and act.
    click (editor->oddButton);
    // After the preset and ODD there are two undo steps, and Undo moves one of them to redo,
    // leaving 1 and 1.
    click (editor->undoButton);
    ASSERT_EQ (undoCount(), 1u);
    ASSERT_EQ (redoCount(), 1u);
    openMainMenu();
    items = menuItems (menuWindowWith ("Undo"));
    ASSERT_EQ (items.size(), 4u);
    EXPECT_TRUE (items[0].enabled);
    EXPECT_TRUE (items[1].enabled);
    // Undo from the menu takes back the preset step: undo goes from 1 to 0, redo from 1 to 2, and
    // width returns to 63.
    chooseFromMenu ({ "Undo" });
    EXPECT_EQ (raw ("width"), 63.0f);
    EXPECT_EQ (undoCount(), 0u);
    EXPECT_EQ (redoCount(), 2u);

    openMainMenu();
    // Redo reapplies the preset, so redo goes from 2 to 1.
    chooseFromMenu ({ "Redo" });
    expectPresetValues (1);
    EXPECT_EQ (redoCount(), 1u);
}

TEST_F (EditorMenusTest, ResetIsOneStepWithMonoMakerOnAndStoresIntoTheActiveSlot)
{
    // Slot B is made active so the reset must be stored into slotValues[1].
    click (editor->slotBButton);
    // These three are switched on to show that the reset turns them off while it turns Mono Maker
    // on.
    for (const auto* id : { "oversample", "monobassolo", "bypass" })
        setRaw (id, 1.0f);
    setRaw ("width", 50.0f);
    editor->presetBox.setSelectedId (3, juce::dontSendNotification);
    const auto before = allRawValues();
    const auto entries = undoCount();

    openMainMenu();
    chooseFromMenu ({ "Reset to Mastering  -  Balanced" });

    EXPECT_EQ (undoCount(), entries + 1);
    for (size_t k = 0; k < mv::presetParameterIds.size(); ++k)
    {
        const juce::String id (mv::presetParameterIds[k]);
        // Only "monobasson" is expected to differ from the first preset's row: after the reset it
        // is 1.
        const auto expected = id == "monobasson" ? 1.0f : snapped (id, mv::factoryPresets[0][k]);
        EXPECT_EQ (raw (id), expected) << id;
    }
    EXPECT_EQ (raw ("monobassolo"), 0.0f);
    EXPECT_EQ (raw ("bypass"), 0.0f);
    EXPECT_TRUE (editor->monoBassOnToggle.getToggleState());
    EXPECT_FALSE (editor->hqToggle.getToggleState());
    EXPECT_EQ (editor->presetBox.getText(), "Mastering  -  Balanced");
    for (int i = 0; i < mv::numSlotParameters; ++i)
        EXPECT_EQ (processor.slotValues[1][i], raw (mv::slotParameterIds[(size_t) i])) << mv::slotParameterIds[(size_t) i];

    // A single Undo restores every value, so the whole reset was one step.
    click (editor->undoButton);
    EXPECT_EQ (allRawValues(), before);
}

TEST_F (EditorMenusTest, SettingsMenuShowsTheCurrentStates)
{
    // Each row sets HQ, bypass, the duration and whether an analysis is listening. While
    // listening, the duration item is expected to be disabled, and its sub-menu is not opened.
    const struct { bool hq, bypass; int duration; bool listening; } cases[] {
        { false, false, 2, false }, { true, true, 8, false }, { false, true, 1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.duration);
        setRaw ("oversample", c.hq ? 1.0f : 0.0f);
        setRaw ("bypass", c.bypass ? 1.0f : 0.0f);
        processor.analysisDurationSeconds = c.duration;
        processor.analysisState = c.listening ? mv::listening : mv::idle;

        openSettingsMenu();
        // A duration of 8, for example, gives the title "AI analysis duration: 8 sec".
        const auto durationTitle = "AI analysis duration: " + juce::String (c.duration) + " sec";
        const auto items = menuItems (menuWindowWith ("Bypass Processing"));
        ASSERT_EQ (titles (items), (std::vector<juce::String> { hqItem(), "Bypass Processing",
                                                                durationTitle, "Reset to Mastering  -  Balanced" }));
        EXPECT_EQ (items[0].ticked, c.hq);
        EXPECT_EQ (items[1].ticked, c.bypass);
        EXPECT_EQ (items[2].enabled, ! c.listening);
        EXPECT_TRUE (items[3].enabled);

        if (! c.listening)
        {
            ASSERT_TRUE (pressMenuItem (durationTitle));
            // The duration sub-menu is found by "1 seconds". It must list 1 to 8 seconds with only
            // the current duration ticked.
            auto* durations = menuWindowWith ("1 seconds");
            ASSERT_NE (durations, nullptr);
            const auto durationItems = menuItems (durations);
            ASSERT_EQ (durationItems.size(), 8u);
            for (int i = 1; i <= 8; ++i)
            {
                EXPECT_EQ (durationItems[(size_t) i - 1].title, juce::String (i) + " seconds");
                EXPECT_EQ (durationItems[(size_t) i - 1].ticked, i == c.duration);
            }
        }

        // Closing and pumping before the next case means the next lookup cannot find this case's
        // window.
        juce::PopupMenu::dismissAllActiveMenus();
        pump();
    }
}

TEST_F (EditorMenusTest, ChoosingADurationSetsItAndTheIdleTooltipAtOnce)
{
    const struct { const char* item; int seconds; } cases[] { { "1 seconds", 1 }, { "8 seconds", 8 }, { "5 seconds", 5 } };
    for (const auto& c : cases)
    {
        openSettingsMenu();
        // The sub-menu's title follows the current duration, so it is rebuilt from the processor
        // each round.
        chooseFromMenu ({ "AI analysis duration: " + juce::String (processor.analysisDurationSeconds.load()) + " sec", c.item });
        EXPECT_EQ (processor.analysisDurationSeconds.load(), c.seconds);
        EXPECT_EQ (editor->analyzeButton.getTooltip(),
                   "Analyze " + juce::String (c.seconds)
                       + " seconds of live input, then apply gentle settings. Change the duration in Settings.");
    }

    // Whatever the button shows; a state with its own tooltip puts it back on the next tick.
    processor.analysisState = mv::noUsableSignal;
    // The tick makes the editor show the noUsableSignal state. Choosing a duration sets the idle
    // tooltip at once, and the next tick puts the state's own tooltip back.
    tick();
    openSettingsMenu();
    chooseFromMenu ({ "AI analysis duration: 5 sec", "3 seconds" });
    EXPECT_EQ (editor->analyzeButton.getTooltip(),
               "Analyze 3 seconds of live input, then apply gentle settings. Change the duration in Settings.");
    tick();
    EXPECT_EQ (editor->analyzeButton.getTooltip(),
               "No usable audio signal found. Play a representative section and try again.");

    // Out-of-range results are held to 1..8.
    editor->handleSettingsMenuResult (19);
    // Fed result 19, the handler leaves the duration at 3.
    EXPECT_EQ (processor.analysisDurationSeconds.load(), 3);
}

TEST_F (EditorMenusTest, HqItemActsLikeAClickOnHq)
{
    // The box is set silently to preset 2; an HQ change moves it to id 5.
    editor->presetBox.setSelectedId (2, juce::dontSendNotification);
    openSettingsMenu();
    chooseFromMenu ({ hqItem() });

    EXPECT_EQ (raw ("oversample"), 1.0f);
    EXPECT_TRUE (editor->hqToggle.getToggleState());
    ASSERT_EQ (undoCount(), 1u);
    // The recorded step holds the value from before the click, 0.
    EXPECT_EQ (snapshotValue (editor->undoStack.back(), "oversample"), 0.0f);
    EXPECT_EQ (editor->presetBox.getSelectedId(), 5);

    click (editor->undoButton);
    EXPECT_EQ (raw ("oversample"), 0.0f);
}

TEST_F (EditorMenusTest, BypassItemRecordsAStepAndKeepsThePresetBox)
{
    // The box is set silently to preset 4, and the bypass item must leave it there.
    editor->presetBox.setSelectedId (4, juce::dontSendNotification);

    // The first pass turns bypass on and snapshots 0. The second pass turns it off and snapshots
    // 1.
    for (const float expected : { 1.0f, 0.0f })
    {
        const auto entries = undoCount();
        openSettingsMenu();
        chooseFromMenu ({ "Bypass Processing" });
        EXPECT_EQ (raw ("bypass"), expected);
        EXPECT_EQ (editor->bypassToggle.getToggleState(), expected > 0.5f);
        EXPECT_EQ (undoCount(), entries + 1);
        EXPECT_EQ (snapshotValue (editor->undoStack.back(), "bypass"), 1.0f - expected);
        EXPECT_EQ (editor->presetBox.getSelectedId(), 4);
    }

    // Undo restores the value from before the second pass, 1.
    click (editor->undoButton);
    EXPECT_EQ (raw ("bypass"), 1.0f);
}

TEST_F (EditorMenusTest, SettingsResetItemOpensTheMainMenuAndChangesNothing)
{
    setRaw ("width", 63.0f);
    click (editor->oddButton);
    const auto before = allRawValues();
    const auto entries = undoCount();

    openSettingsMenu();
    // The settings item that names the reset applies nothing and records nothing itself.
    chooseFromMenu ({ "Reset to Mastering  -  Balanced" });
    EXPECT_EQ (allRawValues(), before);
    EXPECT_EQ (undoCount(), entries);
    // Closing every menu first means the only main menu found afterwards is the one opened by the
    // result.
    juce::PopupMenu::dismissAllActiveMenus();
    pump();

    // What the item leads to: the main menu, at the Menu button rather than at Settings.
    editor->handleSettingsMenuResult (3);
    // Result 3 from the settings menu is expected to open the main menu instead of the settings
    // menu.
    auto* mainMenu = menuWindowWith ("Undo");
    ASSERT_NE (mainMenu, nullptr);
    EXPECT_EQ (menuWindowWith ("Bypass Processing"), nullptr);
    const auto menuX = mainMenu->getScreenX();
    // The main menu must sit nearer the Menu button's x position than the Settings button's.
    EXPECT_LT (std::abs (menuX - editor->menuButton.getScreenX()), std::abs (menuX - editor->settingsButton.getScreenX()));
    EXPECT_EQ (allRawValues(), before);
}

TEST_F (EditorMenusTest, DismissingEitherMenuChangesNothing)
{
    setRaw ("width", 63.0f);
    click (editor->oddButton);
    const auto before = allRawValues();
    const auto entries = undoCount();

    for (auto* button : { &editor->menuButton, &editor->settingsButton })
    {
        mouseClick (*button);
        auto windows = openMenuWindows();
        ASSERT_EQ (windows.size(), 1u);
        // Escape sent to the menu window closes it, and pump delivers that dismissal.
        windows.front()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        pump();
        EXPECT_TRUE (openMenuWindows().empty());
    }

    // None of these results may change the values, the history or the duration, which stays at 2.
    for (const int id : { 0, 7, 99 })
    {
        editor->handleMainMenuResult (id);
        editor->handleSettingsMenuResult (id);
    }

    EXPECT_EQ (allRawValues(), before);
    EXPECT_EQ (undoCount(), entries);
    EXPECT_EQ (processor.analysisDurationSeconds.load(), 2);
}

TEST_F (EditorMenusTest, AResultArrivingAfterTheEditorIsGoneDoesNothing)
{
    setRaw ("width", 63.0f);
    const auto before = allRawValues();

    for (const bool mainMenu : { true, false })
    {
        // The first round destroys the editor, so the second round opens a new one.
        if (editor == nullptr)
        {
            openEditor();
            // The new editor's timer runs, so it is stopped again for the hand-driven ticks.
            editor->stopTimer();
        }

        mouseClick (mainMenu ? editor->menuButton : editor->settingsButton);
        // The choice is made, then the host closes the editor before the result is delivered.
        ASSERT_TRUE (pressMenuItem (mainMenu ? "Reset to Mastering  -  Balanced" : "Bypass Processing"));
        // The editor is destroyed after the item is pressed but before pump delivers its result.
        editor.reset();
        pump();

        EXPECT_EQ (allRawValues(), before);
        EXPECT_TRUE (openMenuWindows().empty());
    }
}
