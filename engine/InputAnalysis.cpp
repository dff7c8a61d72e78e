/*
 * Measures a stretch of input on the audio thread and turns it into 13 suggested parameter values,
 * handing control and results across threads through atomics. startAnalysis sets the listening
 * state and raises a request; the next captureAnalysisInput consumes the request, resets the
 * accumulators and fixes the target length, then feeds samples to analyseSample. That splits both
 * channels into five bands and accumulates band energies, channel sums, the peak and a clip count
 * until computeAnalysisResults publishes resultsReady or noUsableSignal. fetchAnalysisResults
 * hands ready results out once; cancelAnalysis returns to idle, which stops capture on the next
 * block.
 */
#include "engine/PluginProcessor.h"

#include <cmath>

namespace
{
// Corners of the four parallel low-passes that split the input into five bands.
constexpr double analysisCorners[4] = { 150.0, 600.0, 3500.0, 10000.0 };

// Below this RMS level (about -54 dBFS) the capture says nothing useful.
constexpr double minimumUsableLevel = 0.002;
constexpr double minimumUsableEnergy = 1e-10;
// Samples of magnitude 0.999 or more count as clipped.
constexpr double clipThreshold = 0.999;
} // namespace

//==============================================================================
// Control operations, called on the message thread.

void PelvoTirelAudioProcessor::startAnalysis()
{
    analysisProgress.store (0.0f, std::memory_order_relaxed);
    analysisState.store (mv::listening, std::memory_order_release);
    // Stored last with release, so an audio thread that sees the request also sees the listening
    // state.
    analysisRequest.store (true, std::memory_order_release);
}

void PelvoTirelAudioProcessor::cancelAnalysis()
{
    analysisRequest.store (false, std::memory_order_release);
    analysisProgress.store (0.0f, std::memory_order_relaxed);
    analysisState.store (mv::idle, std::memory_order_release);
}

bool PelvoTirelAudioProcessor::fetchAnalysisResults (mv::AnalysisResults& destination)
{
    // Succeeds only from resultsReady, so each result set is handed out once; in any other state
    // destination is left untouched.
    int expected = mv::resultsReady;
    if (! analysisState.compare_exchange_strong (expected, mv::idle, std::memory_order_acq_rel, std::memory_order_acquire))
        return false;

    destination = analysisResults;
    analysisProgress.store (0.0f, std::memory_order_relaxed);
    return true;
}

void PelvoTirelAudioProcessor::setAnalysisDuration (int seconds)
{
    // Seconds are limited to 1..8: 0 gives 1 and 12 gives 8.
    analysisDurationSeconds.store (juce::jlimit (1, 8, seconds), std::memory_order_relaxed);
}

//==============================================================================
// Audio thread.

void PelvoTirelAudioProcessor::updateAnalysisCoefficients (double sampleRate)
{
    // Corners are capped at 0.45 fs: at 8 kHz the 10 kHz corner becomes 3600 Hz.
    const double fs = juce::jmax (1.0, sampleRate);
    for (int f = 0; f < 4; ++f)
        analysisCoefficients[f] = std::exp (-2.0 * juce::MathConstants<double>::pi * juce::jmin (analysisCorners[f], 0.45 * fs) / fs);
}

void PelvoTirelAudioProcessor::captureAnalysisInput (const juce::AudioBuffer<float>& buffer)
{
    // The exchange clears the request, so each startAnalysis restarts capture once; a request
    // arriving mid-capture starts again from zero.
    if (analysisRequest.exchange (false, std::memory_order_acq_rel))
        resetAnalysisCapture();
    else if (analysisState.load (std::memory_order_acquire) != mv::listening)
        capturing = false; // cancelled, or finished and waiting to be fetched

    const int numSamples = buffer.getNumSamples();
    const float* left = buffer.getReadPointer (0);
    // Mono input is analysed as identical channels, so side energy is zero and the width
    // suggestion is 0.
    const float* right = buffer.getNumChannels() >= 2 ? buffer.getReadPointer (1) : left;

    // Stops mid-block once the target is reached, so later samples are not counted.
    for (int i = 0; capturing && i < numSamples; ++i)
        analyseSample (left[i], right[i]);

    if (capturing && targetSamples >= 1)
    {
        const auto fraction = (float) ((double) capturedSamples / (double) targetSamples);
        analysisProgress.store (juce::jlimit (0.0f, 1.0f, fraction), std::memory_order_relaxed);
    }
}

void PelvoTirelAudioProcessor::resetAnalysisCapture()
{
    capturing = true;
    // The target is fixed here: later changes of duration or rate leave a running capture alone.
    targetSamples = (int64_t) ((double) analysisDurationSeconds.load (std::memory_order_relaxed) * currentSampleRate + 0.5);
    capturedSamples = 0;
    clippedSamples = 0;

    for (auto& filter : analysisFilterState)
        filter[0] = filter[1] = 0.0;
    std::fill (std::begin (bandEnergy), std::end (bandEnergy), 0.0);
    sumLeftSquared = sumRightSquared = sumLeftRight = 0.0;
    sumSideSquared = sumLowSideSquared = peakAbs = 0.0;
}

void PelvoTirelAudioProcessor::analyseSample (float left, float right)
{
    const double input[2] = { (double) left, (double) right };
    double bands[2][5];
    double lowest[2];

    for (int ch = 0; ch < 2; ++ch)
    {
        const double x = input[ch];
        double lowPassed[4];
        for (int f = 0; f < 4; ++f)
        {
            auto& state = analysisFilterState[f][ch];
            state = (1.0 - analysisCoefficients[f]) * x + analysisCoefficients[f] * state;
            lowPassed[f] = state;
        }

        // Bands are differences of nested low-passes, so the five always sum back to x.
        bands[ch][0] = lowPassed[0];
        bands[ch][1] = lowPassed[1] - lowPassed[0];
        bands[ch][2] = lowPassed[2] - lowPassed[1];
        bands[ch][3] = lowPassed[3] - lowPassed[2];
        bands[ch][4] = x - lowPassed[3];
        lowest[ch] = lowPassed[0];
    }

    for (int k = 0; k < 5; ++k)
        bandEnergy[k] += 0.5 * (bands[0][k] * bands[0][k] + bands[1][k] * bands[1][k]);

    const double l = input[0], r = input[1];
    const double side = (l - r) * 0.5;
    // Side signal of the lowest band only, compared later with the full side energy.
    const double lowSide = (lowest[0] - lowest[1]) * 0.5;
    sumLeftSquared += l * l;
    sumRightSquared += r * r;
    sumLeftRight += l * r;
    sumSideSquared += side * side;
    sumLowSideSquared += lowSide * lowSide;

    peakAbs = juce::jmax (std::abs (l), std::abs (r), peakAbs);

    if (std::abs (l) >= clipThreshold || std::abs (r) >= clipThreshold)
        ++clippedSamples;

    if (++capturedSamples >= targetSamples)
    {
        capturing = false;
        computeAnalysisResults();
    }
}

void PelvoTirelAudioProcessor::computeAnalysisResults()
{
    // n is at least 1, so the divisions below stay finite.
    const double n = (double) juce::jmax ((int64_t) 1, capturedSamples);
    const double level = std::sqrt ((sumLeftSquared + sumRightSquared) / (2.0 * n));
    double totalEnergy = 0.0;
    for (auto e : bandEnergy)
        totalEnergy += e;

    if (level < minimumUsableLevel || totalEnergy < minimumUsableEnergy)
    {
        // Nothing is published, so the previous results are kept.
        analysisProgress.store (1.0f, std::memory_order_relaxed);
        analysisState.store (mv::noUsableSignal, std::memory_order_release);
        return;
    }

    const double e0 = bandEnergy[0] / totalEnergy;
    const double e2 = bandEnergy[2] / totalEnergy;
    const double e3 = bandEnergy[3] / totalEnergy;
    const double e4 = bandEnergy[4] / totalEnergy;

    // Crest factor: a peak of 1.0 over a level of 0.1 gives 20 dB.
    const double peakToLevel = peakAbs / (level + 1e-12);
    const double crestDb = peakToLevel > 0.0 ? juce::jmax (20.0 * std::log10 (peakToLevel), -100.0) : -100.0;

    const double root = std::sqrt (sumLeftSquared * sumRightSquared);
    const double correlation = root > 1e-12 ? juce::jlimit (-1.0, 1.0, sumLeftRight / root) : 0.0;

    // More than 0.2 % clipped samples counts as clipping: over 288 of 144000.
    const bool clipping = (double) clippedSamples / n > 0.002;
    // Side energy relative to the mean channel energy; lowSideRatio is the share of side energy in
    // the lowest band.
    const double sideRatio = sumSideSquared / ((sumLeftSquared + sumRightSquared) * 0.5 + 1e-12);
    const double lowSideRatio = sumLowSideSquared / (sumSideSquared + 1e-12);

    // Clipped material says little about its tonal balance, so those suggestions stay neutral.
    const double bassAmount = clipping ? 0.0 : (e0 < 0.16 ? -14.0 : (e0 > 0.38 ? 14.0 : 0.0));
    // Crest 12.5 dB gives 1.5 * 4 = 6; from 16.5 dB it stays at 12.
    const double bassComp = (clipping || crestDb <= 8.5) ? 0.0 : juce::jmin (12.0, 1.5 * (crestDb - 8.5));
    const double clarityFreq = e4 > 0.24 ? 0.72 : 0.52;
    // e3 = 0.1 and e2 = 0.2 give 1.8 + 3.15 = 4.95.
    const double clarity = clipping ? 0.0 : juce::jlimit (0.0, 12.0, 18.0 * (0.2 - e3) + 45.0 * (0.27 - e2));
    const double airFreq = e4 < 0.08 ? 10500.0 : 8000.0;
    // e4 = 0.1 gives 45 * 0.08 = 3.6.
    const double air = clipping ? 0.0 : juce::jlimit (0.0, 7.0, 45.0 * (0.18 - e4));

    // Width defaults to 5, drops to 0 for nearly mono or negatively correlated input, and rises to
    // 12 for correlated, narrow input.
    double width = 5.0;
    if (sideRatio < 0.005 || correlation < -0.15)
        width = 0.0;
    else if (correlation > 0.8 && sideRatio < 0.15)
        width = 12.0;

    const double monoBassOn = lowSideRatio > 0.04 ? 1.0 : 0.0;

    // Entries follow the order of analysisTargetParameterIds; the last five are fixed.
    const double results[13] = { bassAmount, bassComp, clarityFreq, clarity, airFreq, air, width,
                                 100.0, monoBassOn, 0.0, 0.0, 0.0, 0.0 };
    for (size_t i = 0; i < analysisResults.size(); ++i)
        analysisResults[i] = (float) results[i];

    // Results first, then the state that publishes them.
    analysisProgress.store (1.0f, std::memory_order_relaxed);
    // Release pairs with fetchAnalysisResults' acquire, so a fetch that sees resultsReady also
    // sees the results written above.
    analysisState.store (mv::resultsReady, std::memory_order_release);
}
