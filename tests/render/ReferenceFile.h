/*
 * Holds the fixed render settings and a binary format for one reference rendering: a magic value,
 * the latency, a count and list of normalised parameter values, then the input and the output
 * audio, each as two channels of numSamples raw floats. write and read go through the fields in
 * the same order, so a change to one must be mirrored in the other. read sizes the audio buffers
 * itself, but write expects both buffers to already hold at least two channels of numSamples
 * samples.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The reference rendering that the host test compares the built VST3 with: the normalised
    parameter values in the host's order, the latency, and the input and output audio. */
namespace reference
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numSamples = 48000;
// read refuses any file whose first int differs from this value, so a file in another format is
// rejected instead of misread.
constexpr int magic = 0x4d565246;

struct File
{
    int latency = 0;
    std::vector<float> normalisedParameters;
    juce::AudioBuffer<float> input, output;

    bool write (const juce::File& destination) const
    {
        // FileOutputStream appends to an existing file, so the old file is removed first to keep a
        // second write from stacking onto the first.
        destination.deleteFile();
        juce::FileOutputStream out (destination);
        if (! out.openedOk())
            return false;
        out.writeInt (magic);
        out.writeInt (latency);
        out.writeInt ((int) normalisedParameters.size());
        for (auto v : normalisedParameters)
            out.writeFloat (v);
        // Unlike the header fields, the samples are written as raw in-memory floats, so reading
        // them back relies on the same byte order.
        for (const auto* audio : { &input, &output })
            for (int ch = 0; ch < 2; ++ch)
                out.write (audio->getReadPointer (ch), sizeof (float) * (size_t) numSamples);
        out.flush();
        // The individual writes' results are ignored, so a failed write shows up only in the
        // stream's final status.
        return out.getStatus().wasOk();
    }

    bool read (const juce::File& source)
    {
        juce::FileInputStream in (source);
        if (! in.openedOk() || in.readInt() != magic)
            return false;
        latency = in.readInt();
        // The count comes from the file, so a list of any length round-trips.
        normalisedParameters.resize ((size_t) in.readInt());
        for (auto& v : normalisedParameters)
            v = in.readFloat();
        for (auto* audio : { &input, &output })
        {
            audio->setSize (2, numSamples);
            // A short read on any channel fails the whole read, and buffers resized before it keep
            // whatever was already read.
            for (int ch = 0; ch < 2; ++ch)
                if (in.read (audio->getWritePointer (ch), (int) sizeof (float) * numSamples) != (int) sizeof (float) * numSamples)
                    return false;
        }
        return true;
    }
};
} // namespace reference
