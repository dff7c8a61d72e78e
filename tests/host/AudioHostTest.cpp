/*
 * Checks that the plug-in, loaded through JUCE's VST3 hosting, renders bit for bit what the engine
 * renders when a separate renderer program drives it, and that latency and timing match across
 * quality modes. renderReference runs that program, which writes a file holding the input, the
 * normalised parameters, the latency and the expected output. loadWith applies those parameters to
 * a fresh instance before preparing it. renderThroughHost feeds the input in the reference's block
 * size. firstDifference and bestLag then compare the results.
 */
#include "host/HostFixture.h"
#include "render/ReferenceFile.h"
#include "support/SignalMatching.h"

#include <cstring>

namespace
{
using testsupport::bestLag;

/** Has the engine, driven directly by a separate program, render the reference for one case. */
reference::File renderReference (const juce::String& caseName)
{
    // If the renderer fails, the file holds whatever read left in it, and the caller's
    // parameter-count assertion ends the test.
    reference::File file;
    // CTest runs the host tests as parallel processes, so every render gets a file of its own.
    const auto path = juce::File (MV_BUILD_DIR).getChildFile ("test-output")
                          .getChildFile ("reference-" + caseName + "-" + juce::Uuid().toString() + ".bin");
    // The renderer writes into test-output, so the folder has to exist first.
    path.getParentDirectory().createDirectory();

    juce::ChildProcess renderer;
    // The arguments are the renderer's path, the output file and the case name.
    const auto started = renderer.start (juce::StringArray { MV_RENDERER, path.getFullPathName(), caseName });
    EXPECT_TRUE (started);
    if (started)
    {
        // Waits at most 120000 ms. A timeout fails the expectation, but the read is still tried.
        EXPECT_TRUE (renderer.waitForProcessToFinish (120000));
        EXPECT_EQ (renderer.getExitCode(), 0u);
        EXPECT_TRUE (file.read (path)) << path.getFullPathName();
    }
    // The file is deleted whether or not the read succeeded.
    path.deleteFile();
    return file;
}

/** Renders the input through the loaded plug-in in the reference's block size. */
juce::AudioBuffer<float> renderThroughHost (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input)
{
    // Works on a copy. Each block buffer points into the copy's channels at start, so processBlock
    // writes the output in place and the last block takes the remainder (1000 samples in blocks of
    // 512 give 512, then 488).
    auto audio = input;
    juce::MidiBuffer midi;
    for (int start = 0; start < audio.getNumSamples(); start += reference::blockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start,
                                        juce::jmin (reference::blockSize, audio.getNumSamples() - start));
        plugin.processBlock (block, midi);
    }
    return audio;
}

// Parameters are set by index before prepareToPlay. A count mismatch is reported, and the loop
// stops at the shorter list.
std::unique_ptr<juce::AudioPluginInstance> loadWith (const std::vector<float>& normalised)
{
    auto plugin = host::load (reference::sampleRate, reference::blockSize);
    if (plugin == nullptr)
        return plugin;
    const auto& parameters = plugin->getParameters();
    EXPECT_EQ ((size_t) parameters.size(), normalised.size());
    for (size_t i = 0; i < normalised.size() && (int) i < parameters.size(); ++i)
        parameters[(int) i]->setValue (normalised[i]);
    plugin->prepareToPlay (reference::sampleRate, reference::blockSize);
    return plugin;
}

// Compares bit patterns with memcmp, so +0 against -0 counts as a difference. Returns -1 when
// every sample matches; only a's length is walked.
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel)
{
    const auto* x = a.getReadPointer (channel);
    const auto* y = b.getReadPointer (channel);
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (std::memcmp (x + i, y + i, sizeof (float)) != 0)
            return i;
    return -1;
}


// The first test checks this index by the parameter's name.
constexpr int oversampleIndex = 19; // "oversample" in the host's parameter list
} // namespace

TEST (HostAudio, RendersExactlyWhatTheEngineRendersDirectly)
{
    for (const auto* caseName : { "base", "hq" })
    {
        SCOPED_TRACE (caseName);
        const auto expected = renderReference (caseName);
        ASSERT_EQ (expected.normalisedParameters.size(), 21u);

        auto plugin = loadWith (expected.normalisedParameters);
        ASSERT_NE (plugin, nullptr);
        // Guards the index the second test relies on.
        EXPECT_EQ (plugin->getParameters()[oversampleIndex]->getName (100), "High Quality 4x");
        EXPECT_EQ (plugin->getLatencySamples(), expected.latency);

        const auto output = renderThroughHost (*plugin, expected.input);
        // A near-silent reference would let a broken render match trivially.
        ASSERT_GT (expected.output.getRMSLevel (0, 0, reference::numSamples), 0.01f);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (firstDifference (output, expected.output, ch), -1) << "channel " << ch;
    }
}

TEST (HostAudio, LatencyIsTheSameInEveryModeAndHighQualityDoesNotShiftTheOutput)
{
    const auto expected = renderReference ("base");
    // A latency of at least one sample makes the bypass check below cover a real delay.
    ASSERT_GE (expected.latency, 1);

    auto parameters = expected.normalisedParameters;
    ASSERT_EQ (parameters.size(), 21u);
    // The two instances differ only in the oversample parameter, 0 against 1.
    parameters[oversampleIndex] = 0.0f;
    auto base = loadWith (parameters);
    parameters[oversampleIndex] = 1.0f;
    auto hq = loadWith (parameters);
    ASSERT_NE (base, nullptr);
    ASSERT_NE (hq, nullptr);
    EXPECT_EQ (base->getLatencySamples(), expected.latency);
    EXPECT_EQ (hq->getLatencySamples(), expected.latency);

    const auto a = renderThroughHost (*base, expected.input);
    const auto b = renderThroughHost (*hq, expected.input);
    // bestLag, given 16, must report 0, meaning the high-quality output lines up with the base
    // output.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (bestLag (a, b, ch, 16), 0) << "channel " << ch;

    // Switching modes while running asks for no new preparation and keeps the figure.
    hq->getParameters()[oversampleIndex]->setValue (0.0f);
    // Renders once after the switch so the change takes effect during processing.
    renderThroughHost (*hq, expected.input);
    hq->getBypassParameter()->setValue (1.0f);
    const auto bypassed = renderThroughHost (*hq, expected.input);
    EXPECT_EQ (hq->getLatencySamples(), expected.latency);
    // Bypassed output on channel 1 must equal the input delayed by the latency. Samples before the
    // latency are skipped.
    for (int i = expected.latency; i < reference::numSamples; ++i)
        ASSERT_EQ (bypassed.getSample (1, i), expected.input.getSample (1, i - expected.latency)) << "sample " << i;
}
