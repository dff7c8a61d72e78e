#include "editor/PluginEditor.h"

namespace mv
{
const std::array<const char*, numAnalysisTargets> analysisTargetParameterIds {
    "bassamount", "basscomp", "clarityfreq", "clarity", "airfreq", "air", "width",
    "monobass", "monobasson", "input", "drive", "harmonicsamount", "outputdrive"
};
} // namespace mv

juce::String PelvoTirelAudioProcessorEditor::idleAnalysisTooltip() const
{
    return "Analyze " + juce::String (processorRef.analysisDurationSeconds.load (std::memory_order_relaxed))
         + " seconds of live input, then apply gentle settings. Change the duration in Settings.";
}

// Minimal forms until the timer and analysis flow land.
void PelvoTirelAudioProcessorEditor::timerCallback() {}
void PelvoTirelAudioProcessorEditor::toggleAnalysis() {}
