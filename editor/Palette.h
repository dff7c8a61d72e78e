#pragma once

#include <juce_graphics/juce_graphics.h>

/** The faceplate's colours (opaque ARGB). */
namespace mv::palette
{
inline const juce::Colour INK { 0xffeee7d9 };        // bright text
inline const juce::Colour MUTED { 0xffb3a58d };      // secondary text
inline const juce::Colour BRONZE { 0xff62513b };     // outlines
inline const juce::Colour GOLD { 0xffd5a94f };       // default accent
inline const juce::Colour PALEGOLD { 0xffa28b62 };
inline const juce::Colour GREEN { 0xff8eb66c };      // accent, lit indicators
inline const juce::Colour ORANGE { 0xffc87559 };     // accent
inline const juce::Colour AMBER { 0xffe0b34f };      // warnings, meter tops
inline const juce::Colour METERGREEN { 0xff8eae67 }; // meter segments
inline const juce::Colour SHADOW { 0xff050609 };
inline const juce::Colour BLACK { 0xff090806 };      // background
} // namespace mv::palette
