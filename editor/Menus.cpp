#include "editor/PluginEditor.h"

// Minimal forms until the menus land.
void PelvoTirelAudioProcessorEditor::showMainMenu() {}
void PelvoTirelAudioProcessorEditor::showSettingsMenu() {}
void PelvoTirelAudioProcessorEditor::handleMainMenuResult (int) {}
void PelvoTirelAudioProcessorEditor::handleSettingsMenuResult (int) {}
