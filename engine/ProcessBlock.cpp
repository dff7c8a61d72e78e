#include "engine/PluginProcessor.h"

void PelvoTirelAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    currentSampleRate = juce::jmax (1.0, sampleRate);
    maxBlockSize = juce::jmax (1, samplesPerBlock);
    updateAnalysisCoefficients (currentSampleRate);
}

void PelvoTirelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    if (buffer.getNumSamples() <= 0 || buffer.getNumChannels() <= 0)
    {
        bassGainReductionDb.store (0.0f, std::memory_order_relaxed);
        return;
    }

    captureAnalysisInput (buffer);
}
