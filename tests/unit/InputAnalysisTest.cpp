/*
 * Checks the processor's input analysis end to end by feeding generated signals through
 * processBlock and comparing the 13-value result array, clip counts, capture target and progress
 * against expected values. SignalFeeder owns no state but a running frame index, so successive
 * calls continue one signal without a gap. The analyse helper fixes the call order the tests rely
 * on: prepareToPlay, setAnalysisDuration, startAnalysis, then blocks until analysisState leaves
 * listening, then fetchAnalysisResults. Other tests drive the state machine directly (idle,
 * listening, resultsReady, noUsableSignal), including restart, cancel, empty blocks and a fetch
 * that succeeds only once.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "unit/EngineStateSnapshot.h"

#include <cmath>
#include <functional>

using testing_support::setRaw;

namespace
{
using Signal = std::function<std::pair<double, double> (int64_t frame)>;
// Shared by the sine generator, the clipping test's signal and the expected filter coefficients,
// computed in double so the references match to 1e-12.
constexpr double twoPi = 2.0 * juce::MathConstants<double>::pi;

/** Feeds a generated signal through processBlock in fixed blocks, starting at frame 0. */
struct SignalFeeder
{
    // Held by reference, so the processor must outlive the feeder; the feeder never prepares or
    // starts it.
    PelvoTirelAudioProcessor& processor;
    Signal signal;
    int blockSize = 512;
    int numChannels = 2;
    // Advances once per frame in fill and is never reset, so repeated processBlocks or
    // processUntilDone calls continue the same signal.
    int64_t frame = 0;

    // One buffer and one empty MIDI buffer are reused for every block; fill overwrites every
    // sample before each call.
    void processBlocks (int count)
    {
        juce::AudioBuffer<float> buffer (numChannels, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < count; ++b)
        {
            fill (buffer);
            processor.processBlock (buffer, midi);
        }
    }

    /** Runs blocks until the capture has finished (or a generous limit has passed). */
    void processUntilDone()
    {
        // Stops as soon as the state is no longer listening; the 100000-block cap keeps a capture
        // that never finishes from hanging the test, and if analysis was never started no block
        // runs at all.
        for (int guard = 0; guard < 100000 && processor.analysisState.load() == mv::listening; ++guard)
            processBlocks (1);
    }

    void fill (juce::AudioBuffer<float>& buffer)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i, ++frame)
        {
            // Both channels of frame i take the pair from the same frame index, so a stereo signal
            // stays in phase across the channels.
            const auto [l, r] = signal (frame);
            buffer.setSample (0, i, (float) l);
            // With a one-channel buffer the right value is dropped; the mono test relies on that
            // to compare against a buffer carrying the left value twice.
            if (buffer.getNumChannels() > 1)
                buffer.setSample (1, i, (float) r);
        }
    }
};

// A fresh processor per call keeps earlier captures from leaking into the results; the duration is
// set before startAnalysis so the target uses it.
mv::AnalysisResults analyse (const Signal& signal, double sampleRate, int seconds, int numChannels = 2, int blockSize = 512)
{
    PelvoTirelAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    processor.setAnalysisDuration (seconds);
    processor.startAnalysis();
    SignalFeeder feeder { processor, signal, blockSize, numChannels };
    feeder.processUntilDone();

    // Zero-initialised so that if the fetch fails the caller gets all zeros, with the EXPECT
    // failures already recorded.
    mv::AnalysisResults results {};
    EXPECT_EQ (processor.analysisState.load(), mv::resultsReady);
    EXPECT_TRUE (processor.fetchAnalysisResults (results));
    return results;
}

// Absolute tolerance per entry; the index is streamed so a failure names the result that differs.
void expectResults (const mv::AnalysisResults& actual, const std::array<float, 13>& expected, float tolerance = 1e-4f)
{
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], tolerance) << "result " << i;
}

// The two generated signals whose results tests/reference/analysis_cases.py derives independently.
std::pair<double, double> bassAndClicks (int64_t n)
{
    // The rate is fixed at 48000 here, so the tones are 3 kHz and 100 Hz only when the processor
    // is prepared at 48 kHz; a 0.4 click every 20 frames is a 2.4 kHz pulse train, and the left
    // peak stays at most 0.35 + 0.15 + 0.4 = 0.9, below full scale.
    const double fs = 48000.0;
    const double tone = std::sin (2.0 * juce::MathConstants<double>::pi * 3000.0 * (double) n / fs);
    const double click = n % 20 == 0 ? 0.4 : 0.0;
    const double bass = std::sin (2.0 * juce::MathConstants<double>::pi * 100.0 * (double) n / fs);
    // Left carries more bass (0.35) than right (0.2) while the tone and clicks are shared, which
    // is what makes the signal slightly wide.
    return { 0.35 * bass + 0.15 * tone + click, 0.2 * bass + 0.15 * tone + click };
}

std::pair<double, double> brightQuadrature (int64_t n)
{
    // Meant for a 44.1 kHz capture, like the case that uses it.
    const double t = (double) n / 44100.0;
    const double high = 2.0 * juce::MathConstants<double>::pi * 15000.0 * t;
    const double mid = 0.1 * std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * t);
    // Shifting the right channel's 15 kHz tone by a quarter period makes the two high tones
    // average to zero correlation; only the shared 1 kHz part correlates.
    return { 0.5 * std::sin (high) + mid, 0.5 * std::sin (high + juce::MathConstants<double>::pi / 2.0) + mid };
}

Signal sine (double frequency, double sampleRate, double amplitude = 0.5)
{
    // Captures by value so the returned signal stays valid after the arguments go away; both
    // channels get the same value, so the content is mono.
    return [=] (int64_t n) {
        const double v = amplitude * std::sin (twoPi * frequency * (double) n / sampleRate);
        return std::pair { v, v };
    };
}
} // namespace

//==============================================================================
TEST (InputAnalysis, GeneratedSignalsGiveTheIndependentlyDerivedResults)
{
    struct Case
    {
        const char* name;
        Signal signal;
        double sampleRate;
        std::array<float, 13> expected;
    };
    // By the hand-worked test below, entries 0 to 8 are bass, comp, tune, process, air frequency,
    // intensity, width, mono bass frequency and the mono bass switch; the rest stay 0 for these
    // signals.
    const Case cases[] = {
        // Bass-heavy, slightly wide, with clicks for a crest factor of 11.2 dB.
        { "bass and clicks", bassAndClicks, 48000.0,
          { 14.0f, 4.044792f, 0.52f, 8.706611f, 10500.0f, 6.980809f, 12.0f, 100.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
        // Bright and nearly uncorrelated (15 kHz in quadrature between the channels).
        { "bright quadrature", brightQuadrature, 44100.0,
          { -14.0f, 0.0f, 0.72f, 0.0f, 8000.0f, 0.0f, 5.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
    };

    for (const auto& c : cases)
    {
        // Labels any failure in the loop with the case name.
        SCOPED_TRACE (c.name);
        expectResults (analyse (c.signal, c.sampleRate, 1), c.expected);
    }
}

TEST (InputAnalysis, ConstantInputBeforePreparationWorkedByHand)
{
    // Never prepared, so all four low-passes have coefficient 0 and pass the input straight through:
    // all energy lands in the lowest band (e0 = 1, e2 = e3 = e4 = 0).
    // L = 0.5, R = 0.25: level = sqrt((0.25 + 0.0625) / 2) = 0.3953, crest = 20 log10 (0.5 / 0.3953) = 2.04 dB,
    // correlation = 0.125 / sqrt (0.25 * 0.0625) = 1, side ratio = 0.125^2 / 0.15625 = 0.1,
    // low side ratio = 1 (the low band is the signal itself).
    // Results: bass +14 (e0 > 0.38), comp 0 (crest <= 8.5), tune 0.52, process 18 * 0.2 + 45 * 0.27 = 15.75 -> 12,
    // air frequency 10500, intensity 45 * 0.18 = 8.1 -> 7, width 12, mono bass 100 and on.
    PelvoTirelAudioProcessor processor;
    // No prepareToPlay here, so the filter coefficients stay at their unprepared value of 0, which
    // the worked numbers above depend on.
    processor.setAnalysisDuration (1);
    processor.startAnalysis();

    // 100 blocks of 441 frames feed exactly 44100 frames straight into captureAnalysisInput,
    // bypassing processBlock.
    juce::AudioBuffer<float> buffer (2, 441);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.5f, 441);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), 0.25f, 441);
    for (int b = 0; b < 100; ++b)
        processor.captureAnalysisInput (buffer);

    EXPECT_EQ (processor.capturedSamples, 44100);
    mv::AnalysisResults results {};
    // ASSERT rather than EXPECT so the comparison below does not run on an unfilled array.
    ASSERT_TRUE (processor.fetchAnalysisResults (results));
    // Process and intensity appear as 12 and 7 rather than the raw 15.75 and 8.1 worked out above.
    expectResults (results, { 14.0f, 0.0f, 0.52f, 12.0f, 10500.0f, 7.0f, 12.0f, 100.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f });
}

TEST (InputAnalysis, MonoBufferIsAnalysedAsIdenticalChannels)
{
    // numChannels 1 makes the feeder write only the left value.
    const auto mono = analyse (bassAndClicks, 48000.0, 1, 1);
    EXPECT_EQ (mono[6], 0.0f) << "width";
    EXPECT_EQ (mono[8], 0.0f) << "mono bass switch";

    // Exact equality, not a tolerance: a mono input must analyse identically to the same samples
    // on both channels.
    const auto duplicated = analyse ([] (int64_t n) { const auto l = bassAndClicks (n).first; return std::pair { l, l }; },
                                     48000.0, 1, 2);
    for (size_t i = 0; i < mono.size(); ++i)
        EXPECT_EQ (mono[i], duplicated[i]) << i;
}

TEST (InputAnalysis, SilenceReportsNoUsableSignalAndKeepsThePreviousResults)
{
    PelvoTirelAudioProcessor processor;
    // At 8 kHz a 1 s target is 8000 frames, so with 256-frame blocks the capture ends part way
    // through the 32nd block.
    processor.prepareToPlay (8000.0, 256);
    processor.setAnalysisDuration (1);

    processor.startAnalysis();
    SignalFeeder loud { processor, sine (440.0, 8000.0), 256 };
    loud.processUntilDone();
    ASSERT_EQ (processor.analysisState.load(), mv::resultsReady);
    // Taken after a good capture so the quiet runs can prove they leave the stored results
    // untouched.
    const auto previous = processor.analysisResults;

    struct Case
    {
        const char* name;
        Signal signal;
    };
    // Amplitudes are RMS times sqrt 2: an RMS of 0.0019 is 20 log10 0.0019, about -54.4 dBFS, and
    // the later 0.0021 is about -53.6 dBFS, bracketing the -54 dBFS limit.
    const Case quiet[] = {
        { "digital silence", [] (int64_t) { return std::pair { 0.0, 0.0 }; } },
        { "just under -54 dBFS", sine (440.0, 8000.0, 0.0019 * std::sqrt (2.0)) },
    };
    for (const auto& c : quiet)
    {
        SCOPED_TRACE (c.name);
        processor.startAnalysis();
        SignalFeeder feeder { processor, c.signal, 256 };
        feeder.processUntilDone();

        EXPECT_EQ (processor.analysisState.load(), mv::noUsableSignal);
        // A capture that ends without a usable signal still reports full progress.
        EXPECT_EQ (processor.analysisProgress.load(), 1.0f);
        EXPECT_EQ (processor.analysisResults, previous);

        mv::AnalysisResults fetched {};
        // A failed fetch leaves the noUsableSignal state in place instead of resetting it.
        EXPECT_FALSE (processor.fetchAnalysisResults (fetched));
        EXPECT_EQ (processor.analysisState.load(), mv::noUsableSignal) << "stays until the next start or cancel";
    }

    // Just above the threshold is usable again.
    processor.startAnalysis();
    SignalFeeder feeder { processor, sine (440.0, 8000.0, 0.0021 * std::sqrt (2.0)), 256 };
    feeder.processUntilDone();
    EXPECT_EQ (processor.analysisState.load(), mv::resultsReady);
}

TEST (InputAnalysis, FullScaleSquareCountsAsClipped)
{
    // Switches sign every 24 frames, a 1 kHz square at 48 kHz, at exactly plus and minus full
    // scale on both channels.
    const auto square = [] (int64_t n) { const double v = (n / 24) % 2 == 0 ? 1.0 : -1.0; return std::pair { v, v }; };

    PelvoTirelAudioProcessor processor;
    processor.prepareToPlay (48000.0, 480);
    processor.setAnalysisDuration (1);
    processor.startAnalysis();
    SignalFeeder feeder { processor, square, 480 };
    feeder.processUntilDone();

    // Every captured frame counts as clipped, so a magnitude of exactly 1.0 counts.
    EXPECT_EQ (processor.clippedSamples, processor.capturedSamples);
    mv::AnalysisResults results {};
    ASSERT_TRUE (processor.fetchAnalysisResults (results));
    // Bass, comp, process and intensity all drop to 0 under clipping; the mono bass frequency
    // still reads 100.
    for (size_t i : { 0u, 1u, 3u, 5u })
        EXPECT_EQ (results[i], 0.0f) << i;
    EXPECT_EQ (results[6], 0.0f) << "mono: no width";
    EXPECT_EQ (results[7], 100.0f);
}

TEST (InputAnalysis, ClippingNeedsMoreThanTwoFramesInAThousand)
{
    // 1000 frames of a quiet sine with n clipped frames at the start.
    for (const auto& [clipped, expectClipping] : { std::pair { 2, false }, std::pair { 3, true } })
    {
        // The structured binding is copied into a named capture because C++17 lambdas cannot
        // capture structured bindings directly.
        const auto signal = [clipped = clipped] (int64_t n) {
            // 0.9995 counts as clipped although the right channel, at -0.5 times the left, never
            // goes above 0.5 in magnitude; after the clipped frames comes a 0.3 sine at 50 Hz, 20
            // frames per cycle.
            const double v = n < clipped ? 0.9995 : 0.3 * std::sin (twoPi * 50.0 * (double) n / 1000.0);
            return std::pair { v, -v * 0.5 };
        };
        PelvoTirelAudioProcessor processor;
        // 1 s at 1000 Hz gives a 1000-frame capture, so 2 clipped frames are 0.2 % and 3 are 0.3
        // %, the two sides of the limit.
        processor.prepareToPlay (1000.0, 100);
        processor.setAnalysisDuration (1);
        processor.startAnalysis();
        SignalFeeder feeder { processor, signal, 100 };
        feeder.processUntilDone();

        EXPECT_EQ (processor.clippedSamples, clipped);
        mv::AnalysisResults results {};
        ASSERT_TRUE (processor.fetchAnalysisResults (results));
        // Everything sits in the lowest band here, so without clipping the bass suggestion is +14.
        EXPECT_EQ (results[0], expectClipping ? 0.0f : 14.0f) << clipped;
    }
}

TEST (InputAnalysis, TargetIsDurationTimesRateRounded)
{
    struct Case
    {
        int seconds;
        double sampleRate;
        int64_t target;
    };
    // The target is round (clamped seconds times rate): 3 x 44100.5 = 132301.5 rounds up to
    // 132302, 3 x 44100.4 = 132301.2 rounds down to 132301, 0 s clamps to 1 (1000) and 12 s clamps
    // to 8 (8000).
    const Case cases[] = {
        { 2, 48000.0, 96000 },  { 2, 44100.0, 88200 },   { 1, 22050.0, 22050 },   { 8, 96000.0, 768000 },
        { 3, 44100.5, 132302 }, { 3, 44100.4, 132301 },  { 0, 1000.0, 1000 },     { 12, 1000.0, 8000 },
    };
    for (const auto& c : cases)
    {
        PelvoTirelAudioProcessor processor;
        processor.prepareToPlay (c.sampleRate, 64);
        processor.setAnalysisDuration (c.seconds);
        processor.startAnalysis();
        SignalFeeder feeder { processor, sine (100.0, c.sampleRate), 64 };
        feeder.processBlocks (1);
        EXPECT_EQ (processor.targetSamples, c.target) << c.seconds << " s at " << c.sampleRate;
        // After one 64-frame block the progress is 64 / target, e.g. 64 / 96000 for 2 s at 48 kHz.
        EXPECT_FLOAT_EQ (processor.analysisProgress.load(), (float) (64.0 / (double) c.target));
    }
}

TEST (InputAnalysis, DurationIsClampedAndChangesDoNotMoveARunningTarget)
{
    PelvoTirelAudioProcessor processor;
    // Two seconds before any call to setAnalysisDuration.
    EXPECT_EQ (processor.analysisDurationSeconds.load(), 2);
    // Clamped to 1 through 8 inclusive; the INT_MIN and INT_MAX cases check that extreme inputs
    // still land on the bounds.
    for (const auto& [in, out] : { std::pair { 0, 1 }, std::pair { -5, 1 }, std::pair { 1, 1 }, std::pair { 5, 5 },
                                  std::pair { 8, 8 }, std::pair { 9, 8 }, std::pair { INT_MIN, 1 }, std::pair { INT_MAX, 8 } })
    {
        processor.setAnalysisDuration (in);
        EXPECT_EQ (processor.analysisDurationSeconds.load(), out) << in;
    }

    processor.prepareToPlay (1000.0, 100);
    processor.setAnalysisDuration (2);
    processor.startAnalysis();
    SignalFeeder feeder { processor, sine (50.0, 1000.0), 100 };
    feeder.processBlocks (1);
    // Neither a new duration nor a new rate mid-capture changes the running target: it stays 2 x
    // 1000 = 2000, not 8 x 4000.
    processor.setAnalysisDuration (8);
    processor.prepareToPlay (4000.0, 100);
    feeder.processUntilDone();
    EXPECT_EQ (processor.capturedSamples, 2000);
    EXPECT_EQ (processor.analysisState.load(), mv::resultsReady);
}

TEST (InputAnalysis, CaptureStopsWithinTheBlockThatReachesTheTarget)
{
    // 1000 quiet frames, then full scale: nothing past the target may be fed.
    const auto signal = [] (int64_t n) { const double v = n < 1000 ? 0.25 * std::sin ((double) n * 0.3) : 1.0; return std::pair { v, v }; };

    PelvoTirelAudioProcessor processor;
    processor.prepareToPlay (1000.0, 300);
    processor.setAnalysisDuration (1);
    processor.startAnalysis();
    SignalFeeder feeder { processor, signal, 300 };
    // The fourth block covers frames 900 to 1199, of which only the first 100 may be taken.
    feeder.processBlocks (4); // 1200 frames

    EXPECT_EQ (processor.capturedSamples, 1000);
    EXPECT_FALSE (processor.capturing);
    // Below 0.26 proves that no frame from 1000 on was captured.
    EXPECT_LT (processor.peakAbs, 0.26);
    EXPECT_EQ (processor.clippedSamples, 0);
    EXPECT_EQ (processor.analysisState.load(), mv::resultsReady);
    EXPECT_EQ (processor.analysisProgress.load(), 1.0f);

    // Finished results wait; further blocks neither capture nor touch the progress.
    feeder.processBlocks (3);
    EXPECT_EQ (processor.capturedSamples, 1000);
    EXPECT_EQ (processor.analysisState.load(), mv::resultsReady);
}

TEST (InputAnalysis, PendingRequestWaitsThroughEmptyBlocks)
{
    PelvoTirelAudioProcessor processor;
    processor.prepareToPlay (1000.0, 100);
    processor.startAnalysis();

    juce::MidiBuffer midi;
    // Zero samples and zero channels are both treated as no audio: the request stays pending and
    // capture starts with the first block that has samples.
    juce::AudioBuffer<float> noSamples (2, 0);
    juce::AudioBuffer<float> noChannels (0, 100);
    processor.processBlock (noSamples, midi);
    processor.processBlock (noChannels, midi);

    EXPECT_TRUE (processor.analysisRequest.load());
    EXPECT_FALSE (processor.capturing);
    EXPECT_EQ (processor.capturedSamples, 0);

    SignalFeeder feeder { processor, sine (50.0, 1000.0), 100 };
    feeder.processBlocks (1);
    EXPECT_FALSE (processor.analysisRequest.load());
    EXPECT_TRUE (processor.capturing);
    EXPECT_EQ (processor.capturedSamples, 100);
}

TEST (InputAnalysis, ProgressRestartAndCancel)
{
    PelvoTirelAudioProcessor processor;
    processor.prepareToPlay (1000.0, 100);
    processor.setAnalysisDuration (1);
    processor.startAnalysis();
    // startAnalysis only sets the state and the request; capture itself begins inside the next
    // processBlock.
    EXPECT_EQ (processor.analysisState.load(), mv::listening);
    EXPECT_TRUE (processor.analysisRequest.load());

    SignalFeeder feeder { processor, sine (50.0, 1000.0), 100 };
    feeder.processBlocks (3);
    EXPECT_EQ (processor.capturedSamples, 300);
    // 300 of the 1000-frame target gives 0.3.
    EXPECT_FLOAT_EQ (processor.analysisProgress.load(), 0.3f);

    // A second start restarts from zero at the next block.
    processor.startAnalysis();
    EXPECT_EQ (processor.analysisProgress.load(), 0.0f);
    feeder.processBlocks (1);
    EXPECT_EQ (processor.capturedSamples, 100);
    EXPECT_FLOAT_EQ (processor.analysisProgress.load(), 0.1f);

    // A cancel stops it at the start of the next block.
    processor.cancelAnalysis();
    EXPECT_FALSE (processor.analysisRequest.load());
    EXPECT_EQ (processor.analysisState.load(), mv::idle);
    EXPECT_EQ (processor.analysisProgress.load(), 0.0f);
    feeder.processBlocks (20);
    EXPECT_FALSE (processor.capturing);
    EXPECT_EQ (processor.capturedSamples, 100);
    EXPECT_EQ (processor.analysisState.load(), mv::idle);
    EXPECT_EQ (processor.analysisProgress.load(), 0.0f);
}

TEST (InputAnalysis, FetchOnlySucceedsOnceResultsAreReady)
{
    PelvoTirelAudioProcessor processor;
    processor.prepareToPlay (1000.0, 100);
    processor.setAnalysisDuration (1);
    mv::AnalysisResults results;
    results.fill (-1.0f);

    // Cast to int because analysisState is stored as an int; storing it directly puts the
    // processor in each state without running a capture.
    for (const int state : { (int) mv::idle, (int) mv::listening, (int) mv::noUsableSignal })
    {
        processor.analysisState.store (state);
        processor.analysisProgress.store (0.4f);
        EXPECT_FALSE (processor.fetchAnalysisResults (results)) << state;
        EXPECT_EQ (processor.analysisState.load(), state);
        EXPECT_EQ (processor.analysisProgress.load(), 0.4f);
        // On a failed fetch the caller's array keeps its -1 fill.
        EXPECT_EQ (results[0], -1.0f) << "nothing copied";
    }

    processor.startAnalysis();
    SignalFeeder feeder { processor, sine (50.0, 1000.0), 100 };
    feeder.processUntilDone();
    ASSERT_TRUE (processor.fetchAnalysisResults (results));
    // A successful fetch copies analysisResults out and resets the state to idle and the progress
    // to 0, so the second fetch fails.
    EXPECT_EQ (results, processor.analysisResults);
    EXPECT_EQ (processor.analysisState.load(), mv::idle);
    EXPECT_EQ (processor.analysisProgress.load(), 0.0f);
    EXPECT_FALSE (processor.fetchAnalysisResults (results)) << "taken only once";
}

TEST (InputAnalysis, CoefficientsFollowTheSampleRateWithTheTopCornerLimited)
{
    struct Case
    {
        double sampleRate;
        double corners[4];
    };
    // The top corner is min(10000, 0.45 fs); at 4 kHz the third corner is also held at 0.45 x 4000
    // = 1800, and a rate of 0 is treated as 1, putting every corner at 0.45.
    const Case cases[] = {
        { 48000.0, { 150.0, 600.0, 3500.0, 10000.0 } },
        { 22050.0, { 150.0, 600.0, 3500.0, 0.45 * 22050.0 } },
        { 4000.0, { 150.0, 600.0, 1800.0, 1800.0 } },
        { 0.0, { 0.45, 0.45, 0.45, 0.45 } }, // the rate is clamped to 1
    };
    for (const auto& c : cases)
    {
        PelvoTirelAudioProcessor processor;
        // Coefficients are 0 until prepareToPlay, which is why the unprepared test above sees its
        // input pass straight through.
        for (double coefficient : processor.analysisCoefficients)
            EXPECT_EQ (coefficient, 0.0) << "zero until prepared";
        processor.prepareToPlay (c.sampleRate, 64);
        const double fs = juce::jmax (1.0, c.sampleRate);
        for (int f = 0; f < 4; ++f)
            EXPECT_NEAR (processor.analysisCoefficients[f], std::exp (-twoPi * c.corners[f] / fs), 1e-12) << c.sampleRate << " filter " << f;
    }
}

TEST (InputAnalysis, RawInputIsAnalysedWhateverTheSettings)
{
    // Default settings on a fresh processor give the reference the changed settings below must
    // reproduce exactly.
    const auto reference = analyse (bassAndClicks, 48000.0, 1);

    PelvoTirelAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    // Input gain, output, mono bass on, mono bass solo and both bypass states are all set away
    // from their defaults, yet the results must equal the reference.
    setRaw (processor, "input", -20.0f);
    setRaw (processor, "output", 12.0f);
    setRaw (processor, "monobasson", 1.0f);
    setRaw (processor, "monobassolo", 1.0f);

    for (const float bypass : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (bypass);
        setRaw (processor, "bypass", bypass);
        // Set again on each pass; startAnalysis then restarts the capture after the previous
        // pass's results were fetched.
        processor.setAnalysisDuration (1);
        processor.startAnalysis();
        SignalFeeder feeder { processor, bassAndClicks, 512 };
        feeder.processUntilDone();
        mv::AnalysisResults results {};
        ASSERT_TRUE (processor.fetchAnalysisResults (results));
        EXPECT_EQ (results, reference);
    }
}
