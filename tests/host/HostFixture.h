#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{
inline juce::File bundle() { return juce::File (MV_VST3_BUNDLE); }

/** Scans the built bundle and returns what a host would list for it. */
inline juce::OwnedArray<juce::PluginDescription> describe (juce::VST3PluginFormat& format)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle().getFullPathName());
    return found;
}

/** Loads the plug-in through JUCE's VST3 hosting, as a DAW would. */
inline std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512)
{
    juce::VST3PluginFormat format;
    auto found = describe (format);
    if (found.isEmpty())
        return {};
    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}
} // namespace host
