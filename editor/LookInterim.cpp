// Stand-ins for the look and feel, the icon buttons and the artwork loaders, so the editor builds
// and opens before they land. Delete this file when TirelLook.cpp, IconButton.cpp and Artwork.cpp arrive.
#include "editor/PluginEditor.h"
#include "editor/Artwork.h"

void PelvoTirelAudioProcessorEditor::TirelLook::setSkinImages (juce::Image, juce::Image, juce::Image) {}

PelvoTirelAudioProcessorEditor::IconButton::IconButton (const juce::String& name, int) : juce::Button (name) {}
void PelvoTirelAudioProcessorEditor::IconButton::paintButton (juce::Graphics&, bool, bool) {}

namespace mv::artwork
{
juce::Image loadKnobCap() { return {}; }
juce::Image loadButtonSkin() { return {}; }
juce::Image loadIconButtonSkin() { return {}; }
juce::Image loadFaceplateTexture() { return {}; }
juce::Image loadBackdrop() { return {}; }
} // namespace mv::artwork
