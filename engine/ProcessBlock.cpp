#include "engine/PluginProcessor.h"

void PelvoTirelAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    currentSampleRate = juce::jmax (1.0, sampleRate);
    maxBlockSize = juce::jmax (1, samplesPerBlock);
}

void PelvoTirelAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
}
