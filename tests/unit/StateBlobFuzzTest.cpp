/*
 * Fuzzes setStateInformation with damaged copies of one saved state and with random bytes. For
 * each blob, isAcceptable decides on its own whether it parses as binary XML with the expected
 * root. A rejected blob must leave the engine snapshot equal to the baseline. An accepted blob
 * must leave a sound state, and is then overwritten by the good blob so that every attempt starts
 * from the same baseline. The mutator has a fixed seed, so the same blob sequence repeats on every
 * run.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "unit/EngineStateSnapshot.h"

#include <chrono>
#include <random>

using testing_support::EngineSnapshot;
using testing_support::setRaw;

namespace
{
using Bytes = std::vector<uint8_t>;

/** Whether a blob should be accepted at all: binary XML whose root is the state tree in any letter case. */
bool isAcceptable (const Bytes& blob)
{
    // Parsed from a zero-padded copy, so this check cannot read past the blob either.
    Bytes padded (blob);
    padded.resize (blob.size() + 4, 0);
    // The parser is given the blob's own size, so the padding only guards reads and never becomes
    // part of the text.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (padded.data(), (int) blob.size());
    // Any letter case of the root tag counts as acceptable, for example "parametersrv2".
    return xml != nullptr && xml->getTagName().equalsIgnoreCase ("ParametersRv2");
}

/** What every accepted blob must leave behind, however damaged its content. */
void expectSoundState (const PelvoTirelAudioProcessor& processor, const char* kind, int index)
{
    const auto active = processor.activeSlot.load();
    const auto duration = processor.analysisDurationSeconds.load();
    // ASSERT stops only this helper at its first failure; the caller checks HasFatalFailure to end
    // the whole test.
    ASSERT_TRUE (active == 0 || active == 1) << kind << " " << index;
    ASSERT_TRUE (processor.slotValid[0] && processor.slotValid[1]) << kind << " " << index;
    // Whatever the blob held, the duration must end within 1..8 seconds.
    ASSERT_TRUE (duration >= 1 && duration <= 8) << kind << " " << index;
    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << kind << " " << index << " " << parameter->getName (32);
    }
    // Slot values are checked only for NaN, because finite out-of-range values may stay stored as
    // read and are limited only when the slot is applied.
    for (const auto& slot : processor.slotValues)
        for (float value : slot)
            ASSERT_FALSE (std::isnan (value)) << kind << " " << index;
}

struct Mutator
{
    // With a fixed seed, a failing kind and index can be reproduced.
    std::mt19937 random { 20261216u };

    int uniform (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); }

    // Keeps a prefix of 0 to size − 1 bytes, so the result is always shorter than the good blob; a
    // 1000-byte blob gives a prefix of 0..999 bytes.
    Bytes truncated (const Bytes& good) { return { good.begin(), good.begin() + uniform (0, (int) good.size() - 1) }; }

    Bytes bitFlipped (Bytes blob)
    {
        // Makes one to eight flips, each of a single random bit in a random byte; if the same bit
        // is hit twice it flips back.
        for (int flips = uniform (1, 8); flips > 0; --flips)
            blob[(size_t) uniform (0, (int) blob.size() - 1)] ^= (uint8_t) (1u << uniform (0, 7));
        return blob;
    }

    // The four header bytes are redrawn while they equal the expected magic value, so the magic in
    // the result is always wrong.
    Bytes wrongMagic (Bytes blob)
    {
        uint32_t magic;
        do
            magic = (uint32_t) random();
        while (magic == 0x21324356u);
        std::memcpy (blob.data(), &magic, 4);
        return blob;
    }

    Bytes wrongLength (Bytes blob)
    {
        // The true text length is size − 9, so the entries size − 10 and size − 8 sit one below
        // and one above it. The other entries are zero, negative and extreme values, random
        // values, and the full size.
        const int sizes[] = { 0, -1, INT_MIN, 1, 8, (int) blob.size() - 10, (int) blob.size() - 8,
                              (int) blob.size(), INT_MAX, uniform (INT_MIN, INT_MAX), uniform (1, (int) blob.size()) };
        const int length = sizes[uniform (0, (int) std::size (sizes) - 1)];
        std::memcpy (blob.data() + 4, &length, 4);
        return blob;
    }

    Bytes randomBytes()
    {
        // Each random blob is between 0 and 600 bytes long.
        Bytes blob ((size_t) uniform (0, 600));
        for (auto& b : blob)
            b = (uint8_t) uniform (0, 255);
        // Half of them carry the right magic and a plausible length, to get past the first check.
        if (blob.size() > 8 && uniform (0, 1) == 1)
        {
            const uint32_t magic = 0x21324356u;
            // The length counts everything after the 8-byte header except the final byte, the same
            // size − 9 a saved blob carries.
            const int length = (int) blob.size() - 9;
            std::memcpy (blob.data(), &magic, 4);
            std::memcpy (blob.data() + 4, &length, 4);
        }
        return blob;
    }
};
} // namespace

TEST (StateBlobFuzz, DamagedBlobsAreRejectedWithoutSideEffectsOrRestoreASoundState)
{
    // A saved state away from every default, the starting point of each attempt.
    PelvoTirelAudioProcessor source;
    // Both slots, the active slot B and a duration of 7 all differ from the defaults, so a restore
    // that fell back to defaults would not match the baseline.
    setRaw (source, "drive", 33.0f);
    setRaw (source, "harmonicsmode", 1.0f);
    source.selectSlot (1);
    setRaw (source, "airfreq", 4321.0f);
    setRaw (source, "monobasson", 1.0f);
    source.setAnalysisDuration (7);
    juce::MemoryBlock saved;
    source.getStateInformation (saved);
    const Bytes good (static_cast<const uint8_t*> (saved.getData()), static_cast<const uint8_t*> (saved.getData()) + saved.getSize());

    PelvoTirelAudioProcessor processor;
    // The baseline comes from restoring the good blob into a second processor, so it is the state
    // that every later restore of that blob must reproduce.
    processor.setStateInformation (good.data(), (int) good.size());
    const auto baseline = EngineSnapshot::of (processor);

    Mutator mutate;
    struct Kind
    {
        const char* name;
        std::function<Bytes()> make;
    };
    const Kind kinds[] = {
        { "truncated", [&] { return mutate.truncated (good); } },
        { "bit-flipped", [&] { return mutate.bitFlipped (good); } },
        { "wrong magic", [&] { return mutate.wrongMagic (good); } },
        { "wrong length", [&] { return mutate.wrongLength (good); } },
        { "random", [&] { return mutate.randomBytes(); } },
    };

    // 2000 blobs for each of the five kinds, 10000 in all.
    constexpr int perKind = 2000;
    int rejected = 0, accepted = 0;
    const auto start = std::chrono::steady_clock::now();

    for (const auto& kind : kinds)
    {
        for (int i = 0; i < perKind; ++i)
        {
            // Each blob lives in a buffer of exactly its size, so reading past it shows up under AddressSanitizer.
            const auto blob = kind.make();
            const auto acceptable = isAcceptable (blob);
            // An empty blob is passed as a null pointer with size 0.
            processor.setStateInformation (blob.empty() ? nullptr : blob.data(), (int) blob.size());

            if (! acceptable)
            {
                ++rejected;
                // A refused blob must change nothing at all, judged by the whole engine snapshot.
                ASSERT_TRUE (EngineSnapshot::of (processor) == baseline) << kind.name << " " << i << " changed something";
                continue;
            }

            ++accepted;
            expectSoundState (processor, kind.name, i);
            // A failed ASSERT inside expectSoundState only returns from the helper, so the test
            // has to check for it here and stop.
            if (HasFatalFailure())
                return;
            // Restoring the good blob again must reach the baseline exactly, so an accepted blob
            // cannot leave behind anything the good blob does not overwrite.
            processor.setStateInformation (good.data(), (int) good.size());
            ASSERT_TRUE (EngineSnapshot::of (processor) == baseline);
        }
    }

    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    std::cout << "[ blobs    ] " << rejected << " rejected, " << accepted << " accepted in " << seconds << " s\n";
    // Both branches must run often enough for the test to mean something.
    EXPECT_GT (rejected, 1000);
    EXPECT_GT (accepted, 100) << "bit flips inside values should mostly still parse";
}
