/*
 * Drives the editor's analysis button through the fixture's simulated engine and manual timer
 * ticks. At each stage it checks the button text, toggle state and tooltip: idle, listening with a
 * percentage, the "IA OK" hold, cancelled, no audio, and no usable signal. Finished results are
 * taken on a tick as one undo step that moves the preset box to User / Custom, or are dropped by a
 * new click. The last tests check the meter hold and decay and the slot buttons following the
 * processor.
 */
#include "EditorBehaviourFixture.h"

namespace
{
// These tooltips name 2 seconds, the analysis duration these tests leave unchanged.
const juce::String idleTip2 = "Analyze 2 seconds of live input, then apply gentle settings. Change the duration in Settings.";
const juce::String listeningTip2 = "Analyzing 2 seconds of live input. Click again to cancel.";

/** Results that differ from the defaults in every target, "monobasson" included. */
const mv::AnalysisResults someResults { -12.0f, 20.0f, 0.61f, 31.0f, 11000.0f, 18.0f, 24.0f,
                                        120.0f, 1.0f, -1.5f, 6.0f, 8.0f, 4.0f };
} // namespace

// SetUp ends the start-up phase first, so toggle changes made by applied results behave as they do
// after start-up.
class EditorAnalysisTest : public EditorBehaviourTest
{
protected:
    void SetUp() override
    {
        EditorBehaviourTest::SetUp();
        finishStartUp();
    }

    void expectButton (const juce::String& text, bool on, const juce::String& tip)
    {
        EXPECT_EQ (editor->analyzeButton.getButtonText(), text);
        EXPECT_EQ (editor->analyzeButton.getToggleState(), on);
        EXPECT_EQ (editor->analyzeButton.getTooltip(), tip);
    }
};

TEST_F (EditorAnalysisTest, ClickStartsListeningAndTheTimerShowsTheProgressBelow100)
{
    // A nonzero OK hold shows that starting a capture clears it.
    editor->okHoldTicks = 5;
    click (editor->analyzeButton);
    EXPECT_EQ (analysisState(), mv::listening);
    EXPECT_TRUE (processor.analysisRequest.load());
    EXPECT_EQ (processor.analysisProgress.load(), 0.0f);
    EXPECT_EQ (editor->okHoldTicks, 0);
    expectButton ("IA 0%", true, "Listening to live input. Click again to cancel.");

    engineTakesRequest();

    // The shown percentage rounds to the nearest whole number (0.626 gives 63) but is capped at 99
    // while listening, so 0.996 and 1.0 still read 99.
    const struct { float progress; const char* text; } steps[] {
        { 0.0f, "IA 0%" }, { 0.004f, "IA 0%" }, { 0.25f, "IA 25%" }, { 0.626f, "IA 63%" },
        { 0.99f, "IA 99%" }, { 0.996f, "IA 99%" }, { 1.0f, "IA 99%" },
    };
    for (const auto& s : steps)
    {
        engineReports (s.progress);
        tick();
        expectButton (s.text, true, listeningTip2);
    }
}

TEST_F (EditorAnalysisTest, ResultsApplyAsOneUndoStepAndHoldIaOkFor48Ticks)
{
    // Preset 3 is selected first so the switch to User / Custom (id 5) is visible.
    editor->presetBox.setSelectedId (3, juce::dontSendNotification);
    const auto before = allRawValues();

    click (editor->analyzeButton);
    engineTakesRequest();
    engineReports (0.5f);
    tick (3);
    engineFinishes (someResults);
    tick();

    EXPECT_EQ (analysisState(), mv::idle);
    EXPECT_EQ (processor.analysisProgress.load(), 0.0f);
    // snapped gives what the parameter stores for a result value, so the comparison holds after
    // the parameter's own rounding.
    for (size_t k = 0; k < someResults.size(); ++k)
        EXPECT_EQ (raw (mv::analysisTargetParameterIds[k]), snapped (mv::analysisTargetParameterIds[k], someResults[k]))
            << mv::analysisTargetParameterIds[k];
    EXPECT_TRUE (editor->monoBassOnToggle.getToggleState());
    EXPECT_EQ (undoCount(), 1u); // the ON toggle followed without recording
    EXPECT_EQ (editor->presetBox.getSelectedId(), 5);
    // The hold counts down from 48, and the tick that applied the results already used one.
    EXPECT_EQ (editor->okHoldTicks, 47);
    expectButton ("IA OK", false, "Gentle settings applied. Use Undo to restore the previous controls.");

    tick (47); // the 48th tick counting the one that applied them
    EXPECT_EQ (editor->analyzeButton.getButtonText(), "IA OK");
    tick();
    expectButton ("IA", false, idleTip2);

    // The single Undo restores every value, Mono Maker's toggle included.
    click (editor->undoButton);
    EXPECT_EQ (allRawValues(), before);
    EXPECT_FALSE (editor->monoBassOnToggle.getToggleState());
}

// Results equal to the live values change nothing, yet still record a step and mark the box User /
// Custom.
TEST_F (EditorAnalysisTest, ResultsEqualToTheCurrentValuesStillMarkUserCustom)
{
    mv::AnalysisResults current {};
    for (size_t k = 0; k < current.size(); ++k)
        current[k] = raw (mv::analysisTargetParameterIds[k]);
    const auto before = allRawValues();

    click (editor->analyzeButton);
    engineFinishes (current);
    tick();

    EXPECT_EQ (allRawValues(), before);
    EXPECT_EQ (editor->presetBox.getSelectedId(), 5);
    EXPECT_EQ (undoCount(), 1u);
}

TEST_F (EditorAnalysisTest, SecondClickCancelsAndTheNextTickRestoresTheIdleTooltip)
{
    click (editor->analyzeButton);
    engineReports (0.3f);
    tick (10);
    // listenTicks counts ticks spent listening; cancelling resets it to 0.
    ASSERT_EQ (editor->listenTicks, 10);

    click (editor->analyzeButton);
    EXPECT_EQ (analysisState(), mv::idle);
    EXPECT_FALSE (processor.analysisRequest.load());
    EXPECT_EQ (processor.analysisProgress.load(), 0.0f);
    EXPECT_EQ (editor->listenTicks, 0);
    // The cancelled tooltip lasts only until the next tick.
    expectButton ("IA", false, "Analysis cancelled. Listen to 2 seconds of live input and try again.");

    tick();
    expectButton ("IA", false, idleTip2);
    EXPECT_EQ (undoCount(), 0u);
}

TEST_F (EditorAnalysisTest, ACaptureWithoutAudioIsAbandonedOnThe289thTick)
{
    const auto before = allRawValues();
    click (editor->analyzeButton);

    // After 288 ticks without progress the capture is still listening; the 289th tick abandons it.
    tick (288);
    EXPECT_EQ (analysisState(), mv::listening);
    expectButton ("IA 0%", true, listeningTip2);

    tick();
    EXPECT_EQ (analysisState(), mv::idle);
    EXPECT_FALSE (processor.analysisRequest.load());
    EXPECT_EQ (processor.analysisProgress.load(), 0.0f);
    EXPECT_EQ (editor->listenTicks, 0);
    expectButton ("IA !", false, "No audio arrived. Start playback and try again.");

    tick();
    expectButton ("IA", false, idleTip2);
    EXPECT_EQ (allRawValues(), before);
    EXPECT_EQ (undoCount(), 0u);
}

TEST_F (EditorAnalysisTest, NoUsableSignalStaysUntilTheNextClick)
{
    // A second of silence through the engine.
    processor.prepareToPlay (44100.0, 441);
    processor.setAnalysisDuration (1);
    const auto before = allRawValues();
    click (editor->analyzeButton);
    juce::AudioBuffer<float> silence (2, 441);
    juce::MidiBuffer midi;
    for (int block = 0; block < 101; ++block)
    {
        silence.clear();
        processor.processBlock (silence, midi);
    }
    ASSERT_EQ (analysisState(), mv::noUsableSignal);

    // 300 ticks outlast the 288-tick no-audio limit, showing this state waits only for a click.
    for (int i = 0; i < 300; ++i)
        tick();
    expectButton ("IA !", false, "No usable audio signal found. Play a representative section and try again.");
    EXPECT_EQ (analysisState(), mv::noUsableSignal);
    EXPECT_EQ (allRawValues(), before);

    click (editor->analyzeButton);
    EXPECT_EQ (analysisState(), mv::listening);
    expectButton ("IA 0%", true, "Listening to live input. Click again to cancel.");
}

TEST_F (EditorAnalysisTest, AClickBeforeResultsAreTakenStartsAfreshAndDropsThem)
{
    const auto before = allRawValues();
    click (editor->analyzeButton);
    // Results the editor has not yet taken on a tick are discarded when a click starts a new
    // capture.
    engineFinishes (someResults);

    click (editor->analyzeButton); // the results have not been taken yet
    EXPECT_EQ (analysisState(), mv::listening);
    tick (5);
    EXPECT_EQ (allRawValues(), before);
    EXPECT_EQ (undoCount(), 0u);
    expectButton ("IA 0%", true, listeningTip2);
}

TEST_F (EditorAnalysisTest, AClickDuringTheOkHoldStartsANewCapture)
{
    click (editor->analyzeButton);
    engineFinishes (someResults);
    tick (3);
    ASSERT_EQ (editor->analyzeButton.getButtonText(), "IA OK");

    click (editor->analyzeButton);
    EXPECT_EQ (editor->okHoldTicks, 0);
    EXPECT_EQ (analysisState(), mv::listening);
    tick();
    expectButton ("IA 0%", true, listeningTip2);
}

TEST_F (EditorAnalysisTest, AFinishedCaptureIsAppliedByTheNextEditor)
{
    click (editor->analyzeButton);
    // The processor keeps the listening state and the pending results without an editor.
    editor.reset(); // closed while the capture runs; the engine goes on with it
    EXPECT_EQ (analysisState(), mv::listening);
    engineFinishes (someResults);

    openEditor();
    // With its timer stopped, the new editor advances only by explicit ticks; its first tick
    // applies the waiting results.
    editor->stopTimer();
    tick();
    EXPECT_EQ (raw ("airfreq"), 11000.0f);
    EXPECT_EQ (undoCount(), 1u);
    EXPECT_EQ (editor->analyzeButton.getButtonText(), "IA OK");
}

// Meters hold a peak and decay by 0.88 per tick when the engine reports less, e.g. 0.8 falls to
// 0.704 and then 0.6195; correlation and bass gain reduction are copied without hold.
TEST_F (EditorBehaviourTest, MetersHoldAndDecayAndTheOtherReadingsAreCopied)
{
    processor.inputPeakLeft = 0.8f;
    processor.outputPeakRight = 0.25f;
    processor.outputCorrelation = -0.4f;
    processor.bassGainReductionDb = 3.5f;
    tick();
    EXPECT_EQ (editor->inputMeterLeft, 0.8f);
    EXPECT_EQ (editor->outputMeterRight, 0.25f);
    EXPECT_EQ (editor->shownCorrelation, -0.4f);
    EXPECT_EQ (editor->shownBassGainReductionDb, 3.5f);

    processor.inputPeakLeft = 0.0f;
    processor.outputPeakRight = 0.0f;
    processor.outputCorrelation = 0.9f;
    processor.bassGainReductionDb = 0.0f;
    float expected = 0.8f;
    for (int n = 1; n <= 5; ++n)
    {
        tick();
        expected *= 0.88f;
        EXPECT_FLOAT_EQ (editor->inputMeterLeft, expected) << n;
    }
    EXPECT_EQ (editor->shownCorrelation, 0.9f); // no hold
    EXPECT_EQ (editor->shownBassGainReductionDb, 0.0f);

    // A peak at or above the decayed level replaces it at once; a lower one does not.
    processor.inputPeakLeft = expected * 0.88f;
    tick();
    // Exact equality holds because a new peak replaces the meter value instead of being computed
    // from it.
    EXPECT_EQ (editor->inputMeterLeft, expected * 0.88f);
    processor.inputPeakLeft = 0.1f;
    tick();
    EXPECT_FLOAT_EQ (editor->inputMeterLeft, expected * 0.88f * 0.88f);
}

TEST_F (EditorBehaviourTest, TimerKeepsTheSlotButtonsWithTheEngine)
{
    // Each tick sets the slot buttons from processor.activeSlot.
    processor.activeSlot = 1; // as after the host restored a state
    tick();
    EXPECT_TRUE (editor->slotBButton.getToggleState());
    EXPECT_FALSE (editor->slotAButton.getToggleState());

    processor.activeSlot = 0;
    tick();
    EXPECT_TRUE (editor->slotAButton.getToggleState());
    EXPECT_FALSE (editor->slotBButton.getToggleState());
}

// Opening with slot B active must only reflect the state: buttons and toggles follow, no value or
// undo entry changes, and the box shows preset 1.
TEST_F (EditorBehaviourTest, OpeningWithSlotBActiveChangesNoParameter)
{
    editor.reset();
    processor.selectSlot (1);
    setRaw ("monobasson", 1.0f);
    const auto before = allRawValues();

    openEditor();
    EXPECT_TRUE (editor->slotBButton.getToggleState());
    EXPECT_FALSE (editor->slotAButton.getToggleState());
    EXPECT_TRUE (editor->monoBassOnToggle.getToggleState());
    EXPECT_EQ (allRawValues(), before);
    EXPECT_EQ (undoCount(), 0u);
    EXPECT_EQ (editor->presetBox.getSelectedId(), 1);
}
