#pragma once

#include <juce_graphics/juce_graphics.h>

/** The faceplate's colours (opaque ARGB). */
namespace mv::palette
{
inline const juce::Colour ink { 0xffeee7d9 };        // bright text
inline const juce::Colour muted { 0xffb3a58d };      // secondary text
inline const juce::Colour bronze { 0xff62513b };     // outlines
inline const juce::Colour gold { 0xffd5a94f };       // default accent
inline const juce::Colour paleGold { 0xffa28b62 };
inline const juce::Colour green { 0xff8eb66c };      // accent, lit indicators
inline const juce::Colour orange { 0xffc87559 };     // accent
inline const juce::Colour amber { 0xffe0b34f };      // warnings, meter tops
inline const juce::Colour meterGreen { 0xff8eae67 }; // meter segments
inline const juce::Colour shadow { 0xff050609 };
inline const juce::Colour black { 0xff090806 };      // background
} // namespace mv::palette
