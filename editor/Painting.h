#pragma once

#include <juce_graphics/juce_graphics.h>

namespace mv
{
/** Draws one line of text fitted into r, in the default typeface with the given height and style
    ("Regular", "Bold" or "Light"). */
void drawTextWithFont (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> r, float height,
                       juce::Colour colour, juce::Justification justification, const juce::String& styleName);

/** Where a section's title goes: its text box and the rules either side (a rule whose start is not
    before its end is not drawn). */
struct SectionTitleLayout
{
    juce::Rectangle<int> textBox;
    int ruleY = 0;
    int leftRuleStart = 0, leftRuleEnd = 0;
    int rightRuleStart = 0, rightRuleEnd = 0;
};

SectionTitleLayout sectionTitleLayout (juce::Rectangle<int> section, const juce::String& title);

void drawSectionTitle (juce::Graphics& g, juce::Rectangle<int> section, const juce::String& title);
void drawScrew (juce::Graphics& g, juce::Point<float> centre);
} // namespace mv
