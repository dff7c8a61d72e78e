#pragma once

#include <gtest/gtest.h>

#include "editor/PluginEditor.h"
#include "engine/PluginProcessor.h"

#include <map>

/** A processor with its editor open, as a host would hold them. */
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override { openEditor(); }
    void TearDown() override { editor.reset(); }

    void openEditor()
    {
        editor.reset (dynamic_cast<PelvoTirelAudioProcessorEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    /** Resizes as a host would and returns the editor for chaining. */
    PelvoTirelAudioProcessorEditor& sizedTo (int width, int height)
    {
        editor->setSize (width, height);
        return *editor;
    }

    float raw (const juce::String& id) { return processor.apvts.getRawParameterValue (id)->load(); }

    void setRaw (const juce::String& id, float value)
    {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    std::map<juce::String, float> allRawValues()
    {
        std::map<juce::String, float> values;
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                values[ranged->getParameterID()] = raw (ranged->getParameterID());
        return values;
    }

    PelvoTirelAudioProcessor processor;
    std::unique_ptr<PelvoTirelAudioProcessorEditor> editor;
};

namespace juce
{
// Readable rectangles and points in failure messages (found by argument-dependent lookup).
inline std::ostream& operator<< (std::ostream& os, Rectangle<int> r)
{
    return os << "(" << r.getX() << ", " << r.getY() << ", " << r.getWidth() << ", " << r.getHeight() << ")";
}

inline std::ostream& operator<< (std::ostream& os, Point<int> p)
{
    return os << "(" << p.x << ", " << p.y << ")";
}
} // namespace juce
