#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

#include "engine/DspPrimitives.h"

namespace mv
{

/** The raw parameter values the audio thread reads, looked up by ID once at construction so
    that a block never searches the tree. */
struct ParameterPointers
{
    std::atomic<float>* input = nullptr;
    std::atomic<float>* drive = nullptr;
    std::atomic<float>* bassComp = nullptr;
    std::atomic<float>* bassAmount = nullptr;
    std::atomic<float>* clarity = nullptr;
    std::atomic<float>* midFocus = nullptr;
    std::atomic<float>* air = nullptr;
    std::atomic<float>* harmonicsMode = nullptr;
    std::atomic<float>* harmonicsAmount = nullptr;
    std::atomic<float>* width = nullptr;
    std::atomic<float>* monoBassOn = nullptr;
    std::atomic<float>* monoBassSolo = nullptr;
    std::atomic<float>* mix = nullptr;
    std::atomic<float>* output = nullptr;
    std::atomic<float>* outputDrive = nullptr;
    std::atomic<float>* ceiling = nullptr;
    std::atomic<float>* clarityFreq = nullptr;
    std::atomic<float>* airFreq = nullptr;
    std::atomic<float>* monoBass = nullptr;
    std::atomic<float>* oversample = nullptr;
    std::atomic<float>* bypass = nullptr;

    static ParameterPointers fromTree (juce::AudioProcessorValueTreeState& tree);
};

/** Everything the block's samples need from the parameters, derived once per block. */
struct BlockValues
{
    float inputGain = 1.0f;
    float driveAmount = 0.0f;
    float bassCompAmount = 0.0f;
    float bassAmount = 0.0f;
    float clarityAmount = 0.0f;
    float midFocusAmount = 0.0f;
    float airAmount = 0.0f;
    bool evenHarmonics = false;
    float harmonicsAmount = 0.0f;
    float widthAmount = 0.0f;
    bool monoBassOn = false;
    bool monoBassSolo = false;
    float mixAmount = 1.0f;
    float outputGain = 1.0f;
    float outputDriveAmount = 0.0f;
    float ceilingGain = 1.0f;
    double clarityCorner = 22000.0;
    double airFrequency = 9500.0;
    double monoBassFrequency = 100.0;
    bool oversampleOn = false;

    // Derived for the tone chain
    float subGain = 1.0f;
    float upperGain = 1.0f;
    float compThresholdDb = -10.0f;
    float compRatio = 1.0f;
    float compKneeStartLevel = 0.0f; // envelope levels below it get exactly unity gain
    float hfGain = 1.0f;
    float focusDepth = 0.0f;
    double airSectionAmplitude = 1.0;
    double bassAttack = 0.0, bassRelease = 0.0;
    double mudAttack = 0.0, mudRelease = 0.0;
    double focusAttack = 0.0, focusRelease = 0.0;

    // The shaper curves of the block: air band, stereo expander, harmonics and output drive
    ShaperCurve airShaper;
    ShaperCurve widthShaper;
    ShaperCurve harmonicsShaper;
    ShaperCurve outputDriveShaper;
};

/** Reads every parameter once (all but "bypass", which the block frame reads after the
    coefficients) and derives the block's values for the given sample rate. */
BlockValues readBlockValues (const ParameterPointers& parameters, double sampleRate);

} // namespace mv
