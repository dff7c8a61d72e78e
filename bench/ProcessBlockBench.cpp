// processBlock at 48 kHz stereo in 512-sample blocks. Reports the real-time factor (seconds of
// audio per second of CPU) and the CPU time per stereo sample frame.

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "engine/ParameterLayout.h"
#include "engine/PluginProcessor.h"

namespace
{
// Both values feed prepareToPlay and the counters, so the results are per 48 kHz sample frame.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// 94 blocks of 512 give 48128 frames, about 1.003 s at 48 kHz, after which the input repeats from
// the start.
constexpr int programmeBlocks = 94; // about one second, so the envelopes see level changes

using Settings = std::vector<std::pair<const char*, float>>;

// The "Warm  &  Wide" preset with the remaining stages switched on as well.
const Settings allStagesActive {
    { "input", 0.0f },        { "drive", 60.0f },     { "bassamount", -35.0f },  { "basscomp", 12.0f },
    { "clarityfreq", 0.62f }, { "clarity", 24.0f },   { "midfocus", 50.0f },     { "airfreq", 6800.0f },
    { "air", 24.0f },         { "width", 22.0f },     { "harmonicsmode", 1.0f }, { "harmonicsamount", 50.0f },
    { "monobass", 100.0f },   { "monobasson", 1.0f }, { "output", 0.0f },        { "mix", 80.0f },
    { "outputdrive", 40.0f }, { "ceiling", -3.0f },   { "oversample", 0.0f },
};

// Builds a fixed stereo signal. Each channel gets a low sine and a mid sine, swelling at 1.5 Hz
// between 0.2 and 1.0 of their level, plus uniform noise of at most ±0.1. The seeded Random gives
// the same noise on every run, so runs can be compared.
juce::AudioBuffer<float> makeProgramme()
{
    const auto n = blockSize * programmeBlocks;
    juce::AudioBuffer<float> buffer (2, n);
    juce::Random random (7);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
        {
            const auto t = (double) i / sampleRate;
            // 6.283185307179586 is 2π. The right channel sits 5 Hz and 60 Hz above the left (55
            // and 760 Hz against 50 and 700 Hz), so the two channels differ.
            const auto tones = 0.4 * std::sin (6.283185307179586 * (50.0 + 5.0 * ch) * t)
                               + 0.2 * std::sin (6.283185307179586 * (700.0 + 60.0 * ch) * t);
            const auto swell = 0.6 + 0.4 * std::sin (6.283185307179586 * 1.5 * t);
            buffer.setSample (ch, i, (float) (swell * tones) + 0.1f * (random.nextFloat() * 2.0f - 1.0f));
        }
    return buffer;
}

// Each benchmark builds a fresh processor and applies the raw settings before prepareToPlay. It
// then times one processBlock call per iteration over the repeating programme.
void runProcessBlock (benchmark::State& state, const Settings& settings)
{
    PelvoTirelAudioProcessor processor;
    for (const auto& [id, value] : settings)
        mv::setRawParameter (processor.apvts, id, value);
    processor.prepareToPlay (sampleRate, blockSize);

    const auto programme = makeProgramme();
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    int position = 0;

    // processBlock works in place, so the block is refilled from the programme on every iteration
    // rather than feeding back its own output.
    for (auto _ : state)
    {
        // Copying 4 KB costs next to nothing against the block and keeps the input realistic.
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, programme, ch, position * blockSize, blockSize);
        // After block 93 the read position wraps back to 0.
        position = (position + 1) % programmeBlocks;

        processor.processBlock (block, midi);
        // Keeps the compiler from treating the processed block as unused and dropping the work.
        benchmark::DoNotOptimize (block.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    const auto frames = (double) state.iterations() * blockSize;
    // kIsRate divides by the measured time. For example, 100000 iterations are 51.2 M frames, or
    // 1066.7 s of audio; over 2 s that reports about 533 times real time.
    state.counters["realtime_x"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
    // kInvert turns frames per second into seconds per frame.
    state.counters["time_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void defaults (benchmark::State& state) { runProcessBlock (state, {}); }
void allStages (benchmark::State& state) { runProcessBlock (state, allStagesActive); }
void allStagesHighQuality (benchmark::State& state)
{
    auto settings = allStagesActive;
    // The last entry is "oversample", switched from 0 to 1 for the high-quality run.
    settings.back().second = 1.0f;
    runProcessBlock (state, settings);
}
} // namespace

// Each benchmark keeps iterating for at least one second before it reports.
BENCHMARK (defaults)->Name ("processBlock/defaults")->MinTime (1.0);
BENCHMARK (allStages)->Name ("processBlock/allStages")->MinTime (1.0);
BENCHMARK (allStagesHighQuality)->Name ("processBlock/allStagesHQ4x")->MinTime (1.0);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
