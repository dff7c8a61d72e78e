// Renders a fixed programme through the engine driven directly, for the host test to compare
// with what the built VST3 produces. Usage: MarselVeranticRender <output file> <base|hq>

#include <juce_events/juce_events.h>

#include "engine/ParameterLayout.h"
#include "engine/PluginProcessor.h"
#include "render/ReferenceFile.h"

namespace
{
// A dense setting: every stage of the chain changes the sound.
const std::pair<const char*, float> chosenSettings[] = {
    { "input", 2.5f },        { "drive", 45.0f },      { "bassamount", 30.0f },    { "basscomp", 40.0f },
    { "clarityfreq", 0.47f }, { "clarity", 35.0f },    { "midfocus", 60.0f },      { "airfreq", 11000.0f },
    { "air", 30.0f },         { "width", 40.0f },      { "harmonicsmode", 1.0f },  { "harmonicsamount", 40.0f },
    { "monobass", 120.0f },   { "monobasson", 1.0f },  { "output", -1.5f },        { "mix", 85.0f },
    { "outputdrive", 30.0f }, { "ceiling", -1.0f },
};

// Builds one second of stereo signal (48000 samples at 48 kHz) with three sines per channel (55,
// 900 and 7000 Hz on the left, 65, 1030 and 7000 Hz on the right) and uniform noise of up to
// ±0.15. The fixed random seed makes every run produce exactly the same programme.
juce::AudioBuffer<float> makeProgramme()
{
    juce::AudioBuffer<float> buffer (2, reference::numSamples);
    juce::Random random (20261216);
    for (int i = 0; i < reference::numSamples; ++i)
    {
        const auto t = (double) i / reference::sampleRate;
        // The level alternates every 4800 samples (0.1 s): sample 4800 gives 4800 / 4800 = 1,
        // which is odd, so 0.3; sample 9600 is back at full level.
        const auto burst = (i / 4800) % 2 == 0 ? 1.0 : 0.3; // level steps move the envelopes
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto tones = 0.45 * std::sin (6.283185307179586 * (55.0 + 10.0 * ch) * t)
                               + 0.25 * std::sin (6.283185307179586 * (900.0 + 130.0 * ch) * t)
                               + 0.10 * std::sin (6.283185307179586 * 7000.0 * t);
            buffer.setSample (ch, i, (float) (burst * tones) + 0.15f * (random.nextFloat() * 2.0f - 1.0f));
        }
    }
    return buffer;
}
} // namespace

int main (int argc, char** argv)
{
    // Exit code 2 means wrong arguments, 1 means the file could not be written, and 0 means
    // success.
    if (argc != 3)
        return 2;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    PelvoTirelAudioProcessor processor;
    for (const auto& [id, value] : chosenSettings)
        mv::setRawParameter (processor.apvts, id, value);
    // Only the exact word "hq" turns oversampling on; any other text renders without it.
    mv::setRawParameter (processor.apvts, "oversample", juce::String (argv[2]) == "hq" ? 1.0f : 0.0f);

    reference::File file;
    // The values are read after every setting has been applied, in the processor's own order, so
    // the host can set the built plug-in to the same state.
    for (auto* parameter : processor.getParameters())
        file.normalisedParameters.push_back (parameter->getValue());

    processor.prepareToPlay (reference::sampleRate, reference::blockSize);
    file.latency = processor.getLatencySamples();
    file.input = makeProgramme();
    // The output starts as a copy of the input and is processed in place.
    file.output = file.input;

    juce::MidiBuffer midi;
    for (int start = 0; start < reference::numSamples; start += reference::blockSize)
    {
        // The block wraps output's channel pointers from start onward without copying. 48000 = 93
        // × 512 + 384, so the last block holds 384 samples.
        juce::AudioBuffer<float> block (file.output.getArrayOfWritePointers(), 2, start,
                                        juce::jmin (reference::blockSize, reference::numSamples - start));
        processor.processBlock (block, midi);
    }

    return file.write (juce::File (juce::String (argv[1]))) ? 0 : 1;
}
