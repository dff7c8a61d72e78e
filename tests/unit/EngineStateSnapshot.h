/*
 * Test helpers for state save and restore. EngineSnapshot copies everything that saving or
 * restoring may touch, so a snapshot before and after can be compared with ==.
 * ParameterChangeCounter records which parameter indices the processor reports to its listeners.
 * wrapXmlText builds a state block from raw XML text. raw and setRaw read and write parameters in
 * their real units.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"

#include <climits>
#include <cstring>
#include <vector>

namespace testing_support
{
/** Everything that saving and restoring the state may touch, copied out for comparison. */
struct EngineSnapshot
{
    // Normalised 0..1 values from getValue, in the processor's parameter order, so two snapshots
    // compare position by position.
    std::vector<float> parameters;
    float slots[2][mv::numSlotParameters] {};
    bool valid[2] {};
    int active = -1;
    int duration = -1;

    static EngineSnapshot of (const PelvoTirelAudioProcessor& processor)
    {
        EngineSnapshot s;
        for (auto* parameter : processor.getParameters())
            s.parameters.push_back (parameter->getValue());
        // The byte count comes from the snapshot's own slot array, so it copies both slots whole.
        std::memcpy (s.slots, processor.slotValues, sizeof (s.slots));
        s.valid[0] = processor.slotValid[0];
        s.valid[1] = processor.slotValid[1];
        s.active = processor.activeSlot.load();
        s.duration = processor.analysisDurationSeconds.load();
        return s;
    }

    bool operator== (const EngineSnapshot& o) const
    {
        // Slots are compared byte for byte, so a NaN matches an identical NaN and -0 differs from
        // +0. The parameters use float equality element by element.
        return parameters == o.parameters && std::memcmp (slots, o.slots, sizeof (slots)) == 0
               && valid[0] == o.valid[0] && valid[1] == o.valid[1] && active == o.active && duration == o.duration;
    }
};

/** Counts the parameter changes the processor reports to its host. */
struct ParameterChangeCounter : juce::AudioProcessorListener
{
    // Registers on construction and unregisters in the destructor, so a counter must not outlive
    // the processor it watches.
    explicit ParameterChangeCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ParameterChangeCounter() override { processor.removeListener (this); }

    // Each notification appends its index, so a parameter changed twice appears twice.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changedIndices.push_back (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    std::vector<int> changedIndices;
};

/** Wraps XML text the way the binary XML wrapper does: magic, length, text, trailing zero. */
inline juce::MemoryBlock wrapXmlText (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    // The length is the UTF-8 byte count rather than the character count, and the trailing zero
    // written after the text is not counted in it.
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    out.flush();
    return block;
}

inline float raw (const PelvoTirelAudioProcessor& processor, const char* id)
{
    return processor.getParameterValue (id);
}

inline void setRaw (PelvoTirelAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    // Converts the real-unit value into the parameter's normalised range; setValueNotifyingHost
    // also reaches any ParameterChangeCounter attached to this processor.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace testing_support
