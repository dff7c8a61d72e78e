#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "unit/EngineStateSnapshot.h"

#include <atomic>
#include <random>
#include <thread>

using testing_support::setRaw;

// The audio thread processes blocks non-stop while this (message) thread does everything the editor
// and the host do on theirs. Run under ThreadSanitizer to check the sharing between the two.
TEST (ProcessorThreads, AudioThreadRunsWhileSlotsStateAndAnalysisAreDriven)
{
    PelvoTirelAudioProcessor processor;
    // A low rate and a one-second capture, so that many captures finish during the test.
    constexpr double sampleRate = 4000.0;
    constexpr int blockSize = 128;
    processor.prepareToPlay (sampleRate, blockSize);
    processor.setAnalysisDuration (1);

    std::atomic<bool> stop { false };
    std::atomic<int64_t> blocksProcessed { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random noise (7);
        while (! stop.load())
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, noise.nextFloat() * 0.5f - 0.25f);
            processor.processBlock (buffer, midi);
            blocksProcessed.fetch_add (1);
        }
    });

    std::mt19937 random (99);
    int fetched = 0, restores = 0, switches = 0;
    juce::MemoryBlock blob;
    mv::AnalysisResults results {};

    const auto deadline = juce::Time::getMillisecondCounter() + 1500;
    for (int step = 0; juce::Time::getMillisecondCounter() < deadline || fetched < 3; ++step)
    {
        switch (random() % 8)
        {
            case 0: processor.selectSlot ((int) (random() % 2)); ++switches; break;
            case 1: processor.getStateInformation (blob); break;
            case 2:
                if (! blob.isEmpty())
                {
                    processor.setStateInformation (blob.getData(), (int) blob.getSize());
                    ++restores;
                }
                break;
            case 3:
                // Start only when idle, as the editor's button does, and let the capture run mostly.
                if (processor.analysisState.load (std::memory_order_acquire) == mv::idle)
                    processor.startAnalysis();
                break;
            case 4:
                if (random() % 16 == 0)
                    processor.cancelAnalysis();
                break;
            case 5: fetched += processor.fetchAnalysisResults (results) ? 1 : 0; break;
            case 6: setRaw (processor, "drive", (float) (random() % 100)); break;
            case 7:
                processor.setAnalysisDuration (1 + (int) (random() % 2));
                (void) processor.analysisProgress.load (std::memory_order_acquire);
                break;
        }
        if (processor.analysisState.load() == mv::noUsableSignal)
            processor.cancelAnalysis();
        if (step % 64 == 0)
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        if (juce::Time::getMillisecondCounter() > deadline + 20000)
            break; // never hang the test run
    }

    stop.store (true);
    audio.join();

    EXPECT_GT (blocksProcessed.load(), 100);
    EXPECT_GE (fetched, 3) << "captures must finish while everything else goes on";
    EXPECT_GT (restores, 10);
    EXPECT_GT (switches, 10);
    const int active = processor.activeSlot.load();
    EXPECT_TRUE (active == 0 || active == 1);
    EXPECT_TRUE (processor.slotValid[0] && processor.slotValid[1]);
    for (float value : results)
        EXPECT_TRUE (std::isfinite (value));
}
