#include "editor/Knobs.h"
#include "editor/Layout.h"
#include "editor/PluginEditor.h"

namespace mv
{
const std::array<const char*, numAnalysisTargets> analysisTargetParameterIds {
    "bassamount", "basscomp", "clarityfreq", "clarity", "airfreq", "air", "width",
    "monobass", "monobasson", "input", "drive", "harmonicsamount", "outputdrive"
};
} // namespace mv

namespace
{
// Ticks of 41 ms: how long "IA OK" stays up, and how long a capture may go without finishing
// before the editor gives up on it (about 11.8 s, well beyond the longest 8 s capture).
constexpr int okHoldTickCount = 48;
constexpr int maxListenTicks = 288;
constexpr int startupTickCount = 4;
constexpr float meterHoldFactor = 0.88f;

juce::String durationText (const PelvoTirelAudioProcessor& processor)
{
    return juce::String (processor.analysisDurationSeconds.load (std::memory_order_relaxed));
}
} // namespace

juce::String PelvoTirelAudioProcessorEditor::idleAnalysisTooltip() const
{
    return "Analyze " + durationText (processorRef)
         + " seconds of live input, then apply gentle settings. Change the duration in Settings.";
}

void PelvoTirelAudioProcessorEditor::timerCallback()
{
    auto& p = processorRef;

    // 1. The start-up grace period ends on the fourth tick.
    if (! editsMarkCustom && ++startupTicks >= startupTickCount)
    {
        suppressToggleUndo = false;
        editsMarkCustom = true;
    }

    // 2. Value texts.
    for (auto& knob : knobs)
        if (knob->showValue)
            knob->valueLabel.setText (mv::formatValue (knob->paramID, knob->slider.getValue()), juce::dontSendNotification);

    // 3. Meters: hold and decay the peaks; correlation and gain reduction as they come.
    const auto hold = [] (float& held, float peak) { held = juce::jmax (held * meterHoldFactor, peak); };
    hold (inputMeterLeft, p.inputPeakLeft.load());
    hold (inputMeterRight, p.inputPeakRight.load());
    hold (outputMeterLeft, p.outputPeakLeft.load());
    hold (outputMeterRight, p.outputPeakRight.load());
    shownCorrelation = p.outputCorrelation.load();
    shownBassGainReductionDb = p.bassGainReductionDb.load (std::memory_order_relaxed);

    // 4. A/B and harmonics buttons follow the engine and the parameters.
    const auto slot = p.activeSlot.load();
    slotAButton.setToggleState (slot == 0, juce::dontSendNotification);
    slotBButton.setToggleState (slot == 1, juce::dontSendNotification);
    syncHarmonicsButtons();

    // 5. Finished analysis results become one undo step.
    mv::AnalysisResults results {};
    if (p.fetchAnalysisResults (results))
    {
        pushUndoSnapshot();

        // The toggles follow the written switches without recording steps of their own.
        {
            const juce::ScopedValueSetter<bool> quietToggles (suppressToggleUndo, true);
            for (size_t k = 0; k < results.size(); ++k)
                setParameterValue (mv::analysisTargetParameterIds[k], results[k]);
        }

        presetBox.setSelectedId (5, juce::dontSendNotification);
        syncHarmonicsButtons();

        listenTicks = 0;
        okHoldTicks = okHoldTickCount;
        analyzeButton.setToggleState (false, juce::dontSendNotification);
        analyzeButton.setButtonText ("IA OK");
        analyzeButton.setTooltip ("Gentle settings applied. Use Undo to restore the previous controls.");
    }

    // 6. The "IA" button shows the analysis state.
    switch (p.analysisState.load (std::memory_order_acquire))
    {
        case mv::idle:
            if (okHoldTicks > 0)
            {
                --okHoldTicks;
                analyzeButton.setButtonText ("IA OK");
            }
            else
            {
                analyzeButton.setButtonText ("IA");
                analyzeButton.setTooltip (idleAnalysisTooltip());
            }
            break;

        case mv::listening:
            if (++listenTicks > maxListenTicks)
            {
                // No audio reached the capture: give up on it.
                p.cancelAnalysis();
                listenTicks = 0;
                analyzeButton.setToggleState (false, juce::dontSendNotification);
                analyzeButton.setButtonText ("IA !");
                analyzeButton.setTooltip ("No audio arrived. Start playback and try again.");
            }
            else
            {
                // A finished capture reports 1, but "100%" is only ever shown as "IA OK".
                const auto percent = juce::jlimit (0, 99, juce::roundToInt (p.analysisProgress.load (std::memory_order_acquire) * 100.0f));
                analyzeButton.setToggleState (true, juce::dontSendNotification);
                analyzeButton.setButtonText ("IA " + juce::String (percent) + "%");
                analyzeButton.setTooltip ("Analyzing " + durationText (p) + " seconds of live input. Click again to cancel.");
                okHoldTicks = 0;
            }
            break;

        case mv::noUsableSignal:
            analyzeButton.setToggleState (false, juce::dontSendNotification);
            analyzeButton.setButtonText ("IA !");
            analyzeButton.setTooltip ("No usable audio signal found. Play a representative section and try again.");
            okHoldTicks = 0;
            break;

        default: // resultsReady published since step 5: the next tick takes it.
            break;
    }

    // 7. Only the regions with live readings are repainted.
    for (const auto& region : mv::layout::liveRepaintRegions (upperRowBottom()))
        repaint (designToEditor (region));
}

void PelvoTirelAudioProcessorEditor::toggleAnalysis()
{
    auto& p = processorRef;

    if (p.analysisState.load (std::memory_order_acquire) == mv::listening)
    {
        p.cancelAnalysis();
        listenTicks = 0;
        analyzeButton.setToggleState (false, juce::dontSendNotification);
        analyzeButton.setButtonText ("IA");
        analyzeButton.setTooltip ("Analysis cancelled. Listen to " + durationText (p) + " seconds of live input and try again.");
        return;
    }

    listenTicks = 0;
    okHoldTicks = 0;
    p.startAnalysis();
    analyzeButton.setToggleState (true, juce::dontSendNotification);
    analyzeButton.setButtonText ("IA 0%");
    analyzeButton.setTooltip ("Listening to live input. Click again to cancel.");
}
