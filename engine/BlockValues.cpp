/*
 * Turns the processor's parameter tree into the values one audio block needs, in two steps.
 * fromTree looks up each raw parameter atomic by ID once, and readBlockValues then loads every one
 * except bypass once per block. It converts percentages to 0..1 fractions, decibels to linear
 * gains and switch values to booleans, then derives the tone chain's gains, compressor curve,
 * envelope coefficients and shaper curves. readBlockValues dereferences every pointer directly, so
 * the pointers must come from fromTree on a tree that holds all these IDs.
 */
#include "engine/BlockValues.h"

namespace mv
{

ParameterPointers ParameterPointers::fromTree (juce::AudioProcessorValueTreeState& tree)
{
    ParameterPointers p;
    p.input = tree.getRawParameterValue ("input");
    p.drive = tree.getRawParameterValue ("drive");
    p.bassComp = tree.getRawParameterValue ("basscomp");
    p.bassAmount = tree.getRawParameterValue ("bassamount");
    p.clarity = tree.getRawParameterValue ("clarity");
    p.midFocus = tree.getRawParameterValue ("midfocus");
    p.air = tree.getRawParameterValue ("air");
    p.harmonicsMode = tree.getRawParameterValue ("harmonicsmode");
    p.harmonicsAmount = tree.getRawParameterValue ("harmonicsamount");
    p.width = tree.getRawParameterValue ("width");
    p.monoBassOn = tree.getRawParameterValue ("monobasson");
    p.monoBassSolo = tree.getRawParameterValue ("monobassolo");
    p.mix = tree.getRawParameterValue ("mix");
    p.output = tree.getRawParameterValue ("output");
    p.outputDrive = tree.getRawParameterValue ("outputdrive");
    p.ceiling = tree.getRawParameterValue ("ceiling");
    p.clarityFreq = tree.getRawParameterValue ("clarityfreq");
    p.airFreq = tree.getRawParameterValue ("airfreq");
    p.monoBass = tree.getRawParameterValue ("monobass");
    p.oversample = tree.getRawParameterValue ("oversample");
    p.bypass = tree.getRawParameterValue ("bypass");
    return p;
}

BlockValues readBlockValues (const ParameterPointers& p, double fs)
{
    BlockValues v;

    // Read in a fixed order, each parameter exactly once.
    v.inputGain = decibelsToGain (p.input->load());
    // Percent parameters become fractions: 50 gives 0.5.
    v.driveAmount = p.drive->load() / 100.0f;
    v.bassCompAmount = p.bassComp->load() / 100.0f;
    v.bassAmount = p.bassAmount->load() / 100.0f;
    v.clarityAmount = p.clarity->load() / 100.0f;
    v.midFocusAmount = p.midFocus->load() / 100.0f;
    v.airAmount = p.air->load() / 100.0f;
    // Switches are stored as floats; 0.5 or more reads as on.
    v.evenHarmonics = p.harmonicsMode->load() >= 0.5f;
    v.harmonicsAmount = p.harmonicsAmount->load() / 100.0f;
    v.widthAmount = p.width->load() / 100.0f;
    v.monoBassOn = p.monoBassOn->load() >= 0.5f;
    v.monoBassSolo = p.monoBassSolo->load() >= 0.5f;
    v.mixAmount = p.mix->load() / 100.0f;
    v.outputGain = decibelsToGain (p.output->load());
    v.outputDriveAmount = p.outputDrive->load() / 100.0f;
    v.ceilingGain = decibelsToGain (p.ceiling->load());
    const auto tune = juce::jlimit (0.0f, 1.0f, p.clarityFreq->load());
    // The corner falls exponentially with the clamped tune: 0 gives 22000 Hz, 1 gives 22000 * 0.05
    // = 1100 Hz, and 0.5 gives about 4919 Hz.
    v.clarityCorner = 22000.0 * std::pow (0.05, (double) tune);
    v.airFrequency = (double) p.airFreq->load();
    v.monoBassFrequency = (double) p.monoBass->load();
    v.oversampleOn = p.oversample->load() >= 0.5f;

    // "Bass Sound" tilts the low end: positive values favour the upper bass, negative the sub bass.
    const auto b = v.bassAmount;
    // With bassAmount 0.5 the sub band gets -0.5 dB and the upper band +1.25 dB; with -0.5 the sub
    // band gets +1.5 dB and the upper band -0.75 dB.
    if (b >= 0.0f)
    {
        v.subGain = decibelsToGain (-b);
        v.upperGain = decibelsToGain (2.5f * b);
    }
    else
    {
        v.subGain = decibelsToGain (-3.0f * b);
        v.upperGain = decibelsToGain (1.5f * b);
    }

    // Threshold runs from -10 dB down to -26 dB and ratio from 1 to 4.5 as the amount goes from 0
    // to 1; amount 0.5 gives -18 dB and 2.75.
    v.compThresholdDb = -10.0f - 16.0f * v.bassCompAmount;
    v.compRatio = 1.0f + 3.5f * v.bassCompAmount;
    // Linear level just below threshold - 3 dB, the lower edge of compressorGain's 6 dB knee.
    v.compKneeStartLevel = (float) std::pow (10.0, ((double) v.compThresholdDb - 3.001) / 20.0);
    v.hfGain = decibelsToGain (3.0f * v.clarityAmount);
    // The 10^(dB/40) form designPeakingSection expects, for a boost of 4.5 dB at full air.
    v.airSectionAmplitude = std::pow (10.0, (4.5 * (double) v.airAmount) / 40.0);
    // The square root makes depth rise quickly at low settings: 0.25 gives 0.5.
    v.focusDepth = std::sqrt (v.midFocusAmount);

    // Recomputed each block from the sample rate; at 48 kHz the 8 ms attack gives exp(-1/384),
    // about 0.9974.
    v.bassAttack = envelopeCoefficient (0.008, fs);
    v.bassRelease = envelopeCoefficient (0.12, fs);
    v.mudAttack = envelopeCoefficient (0.003, fs);
    v.mudRelease = envelopeCoefficient (0.08, fs);
    v.focusAttack = envelopeCoefficient (0.018, fs);
    v.focusRelease = envelopeCoefficient (0.15, fs);

    // Air and width use odd-only curves; harmonics and output drive follow the even-harmonics
    // switch. A drive of 0.0001 or less gives an inactive curve that passes samples unchanged.
    v.airShaper = ShaperCurve::make (0.035f * v.airAmount, false);
    v.widthShaper = ShaperCurve::make (v.widthAmount * 0.4f, false);
    v.harmonicsShaper = ShaperCurve::make (v.driveAmount, v.evenHarmonics);
    v.outputDriveShaper = ShaperCurve::make (0.45f * v.outputDriveAmount, v.evenHarmonics);
    return v;
}

} // namespace mv
