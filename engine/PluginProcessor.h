#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/AnalysisTypes.h"
#include "engine/BlockValues.h"
#include "engine/ChannelState.h"
#include "engine/DspPrimitives.h"
#include "engine/MeterAccumulator.h"

namespace mv
{
/** Number of parameters held in each A/B slot (every parameter but "bypass"). */
constexpr int numSlotParameters = 20;

/** The parameters an A/B slot stores, in slot order (which differs from the layout order). */
extern const std::array<const char*, numSlotParameters> slotParameterIds;
} // namespace mv

/** The plug-in's audio engine: parameters, signal chain, meters, A/B slots, state and analysis. */
class PelvoTirelAudioProcessor : public juce::AudioProcessor
{
public:
    PelvoTirelAudioProcessor();
    ~PelvoTirelAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // A/B slots (message thread and the host's state calls only)
    void captureSlot (int slot);
    void applySlot (int slot);
    void selectSlot (int slot);
    float getParameterValue (const juce::String& parameterId) const;

    // Live-input analysis: control operations (message thread)
    void startAnalysis();
    void cancelAnalysis();
    bool fetchAnalysisResults (mv::AnalysisResults& destination);
    void setAnalysisDuration (int seconds);

    // Live-input analysis: audio thread (and prepareToPlay for the coefficients)
    void captureAnalysisInput (const juce::AudioBuffer<float>& buffer);
    void resetAnalysisCapture();
    void analyseSample (float left, float right);
    void computeAnalysisResults();
    void updateAnalysisCoefficients (double sampleRate);

    // Members are public: the editor reads and writes several of them directly.
    juce::AudioProcessorValueTreeState apvts;

    std::atomic<float> outputPeakLeft { 0.0f };
    std::atomic<float> outputPeakRight { 0.0f };
    std::atomic<float> inputPeakLeft { 0.0f };
    std::atomic<float> inputPeakRight { 0.0f };
    std::atomic<float> outputCorrelation { 0.0f };
    std::atomic<float> bassGainReductionDb { 0.0f };

    mv::ChannelState channels[2];
    mv::OnePole sideLowPass;
    mv::Biquad soloLowPass[2];

    juce::dsp::Oversampling<float> oversampler { 4, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> latencyDelay { 128 };
    juce::AudioBuffer<float> scratch;

    double currentSampleRate = 44100.0;
    int maxBlockSize = 512;
    int latencySamples = 0;

    float slotValues[2][mv::numSlotParameters] {};
    bool slotValid[2] { false, false };
    std::atomic<int> activeSlot { 0 };

    std::atomic<bool> analysisRequest { false };
    std::atomic<int> analysisState { mv::idle };
    std::atomic<float> analysisProgress { 0.0f };
    std::atomic<int> analysisDurationSeconds { 2 };
    mv::AnalysisResults analysisResults {};
    double analysisFilterState[4][2] {};
    double analysisCoefficients[4] {};
    double bandEnergy[5] {};
    double sumLeftSquared = 0.0;
    double sumRightSquared = 0.0;
    double sumLeftRight = 0.0;
    double sumSideSquared = 0.0;
    double sumLowSideSquared = 0.0;
    double peakAbs = 0.0;
    int64_t capturedSamples = 0;
    int64_t targetSamples = 0;
    int64_t clippedSamples = 0;
    bool capturing = false;

    // Raw parameter values, looked up once here so that the audio thread never searches by ID.
    const mv::ParameterPointers parameterPointers { mv::ParameterPointers::fromTree (apvts) };

private:
    // Signal path, one block at a time (audio thread only).
    void computeBlockCoefficients (const mv::BlockValues& values, bool stereo);
    void processChunk (juce::AudioBuffer<float>& buffer, int start, int length, bool stereo,
                       const mv::BlockValues& values, mv::MeterAccumulator& meters, float& lowestBassGain);
    void runOversampledOutputStage (juce::AudioBuffer<float>& buffer, int start, int length, bool stereo,
                                    const mv::BlockValues& values, mv::MeterAccumulator& meters);
    void runBaseRateOutputStage (juce::AudioBuffer<float>& buffer, int start, int length, bool stereo,
                                 const mv::BlockValues& values, mv::MeterAccumulator& meters);
    void runBypassPath (juce::AudioBuffer<float>& buffer, bool stereo);
    void runSoloStage (juce::AudioBuffer<float>& buffer, bool stereo, bool soloOn, mv::MeterAccumulator& meters);
    void publishMeterReadings (const mv::MeterAccumulator& meters, bool stereo, int numSamples,
                               float blockMaxGainReductionDb, bool bypassed);
    void clearSignalMemories();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PelvoTirelAudioProcessor)
};
