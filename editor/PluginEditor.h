#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"

/** The plug-in's window. */
class PelvoTirelAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    //==============================================================================
    // Look and feel (defined in TirelLook.cpp)
    class TirelLook : public juce::LookAndFeel_V4
    {
    public:
    };

    //==============================================================================
    // Icon buttons of the header (defined in IconButton.cpp)
    class IconButton : public juce::Button
    {
    public:
        IconButton (const juce::String& name, int iconIndex);
    };

    //==============================================================================
    // The editor itself
};
