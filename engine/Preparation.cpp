/*
 * Resets the signal chain for a new sample rate and block size. clearSignalMemories zeroes the
 * filter and envelope states of both channels and of the stereo-stage filters. prepareToPlay
 * clamps the rate and block size, sizes the oversampler, the latency delay and the scratch buffer
 * to that block size, reports the latency to the host, and finally recomputes the analysis
 * coefficients for the rate.
 */
#include "engine/PluginProcessor.h"

namespace
{
    void clearMemory (mv::OnePole& f) { f.state = 0.0; }
    void clearMemory (mv::Biquad& f) { f.z1 = f.z2 = 0.0; }
    void clearMemory (mv::FirstOrderAllpass& f) { f.x1 = f.y1 = 0.0; }

    // Coefficients stay: the next block rewrites them for the new rate before any sample runs.
    void clearMemories (mv::ChannelState& s)
    {
        for (auto* f : { &s.lowPass150, &s.lowPass55, &s.mudLowPass180, &s.mudLowPass650, &s.clarityLowPass,
                         &s.focusLowPass180, &s.focusLowPass400, &s.focusLowPass600, &s.focusLowPass1100 })
            clearMemory (*f);
        for (auto* f : { &s.airPeak, &s.focusPeak320, &s.focusPeak800, &s.focusPeak2100 })
            clearMemory (*f);
        clearMemory (s.clarityAllpass);
        clearMemory (s.mudAllpass);
        s.bassEnvelope = s.focusEnvelopeLow = s.focusEnvelopeHigh = s.mudEnvelope = 0.0;
    }
} // namespace

void PelvoTirelAudioProcessor::clearSignalMemories()
{
    clearMemories (channels[0]);
    clearMemories (channels[1]);
    clearMemory (soloLowPass[0]);
    clearMemory (soloLowPass[1]);
    clearMemory (sideLowPass);
}

void PelvoTirelAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // At least 1, because processBlock advances its chunk loop by this value and would never
    // finish at 0.
    maxBlockSize = samplesPerBlock > 1 ? samplesPerBlock : 1;
    currentSampleRate = sampleRate > 1.0 ? sampleRate : 1.0;

    clearSignalMemories();

    oversampler.initProcessing ((size_t) maxBlockSize);
    oversampler.reset();

    bassGainReductionDb.store (0.0f, std::memory_order_relaxed);

    // Every path is delayed by the oversampler's latency, so the host sees one figure in all modes.
    latencySamples = juce::roundToInt (oversampler.getLatencyInSamples());
    setLatencySamples (latencySamples);

    // The line's capacity stays two above the delay and never below 2, so a latency of 0 still
    // gives a valid line.
    latencyDelay.setMaximumDelayInSamples (juce::jmax (latencySamples + 2, 2));
    latencyDelay.prepare ({ currentSampleRate, (juce::uint32) maxBlockSize, 2 });
    latencyDelay.setDelay ((float) latencySamples);
    latencyDelay.reset();

    // The four channels hold wet left, wet right, dry left and dry right for one chunk; the buffer
    // is cleared and reuses its existing memory where it can.
    scratch.setSize (4, maxBlockSize, false, true, true);

    updateAnalysisCoefficients (currentSampleRate);
}
