#pragma once

#include <juce_graphics/juce_graphics.h>

/** The arithmetic behind the level meters, the GR box and the correlation meter. */
namespace mv
{
constexpr int meterSegments = 20;
constexpr float meterSegmentGap = 1.2f;

/** A linear level mapped onto the bars' -48..0 dB scale as 0..1; 0 for silence or garbage. */
float meterProportion (float level);

/** Segment height for a bar of the given height; never below one unit. */
float meterSegmentHeight (float barHeight);

/** How many of the 20 segments a proportion lights. */
int litMeterSegments (float proportion);

/** Colour of lit segment i (0 = bottom): the top two turn amber near full scale. */
juce::Colour meterSegmentColour (float proportion, int index);

void drawMeterBar (juce::Graphics& g, juce::Rectangle<float> bar, float proportion);

/** The GR box lights from a quarter of a decibel of gain reduction. */
bool gainReductionLit (float gainReductionDb);
juce::String gainReductionText (float gainReductionDb);

/** Horizontal position of the correlation marker, in design units. */
float correlationPosition (float correlation);

/** The bar between the track's centre and the marker, at least one unit wide. */
juce::Rectangle<float> correlationBar (float correlation, int upperRowBottom);
juce::Colour correlationBarColour (float correlation);
juce::String correlationStatusText (float correlation);
juce::Colour correlationStatusColour (float correlation);
} // namespace mv
