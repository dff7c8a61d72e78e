/*
 * Checks the free meter helpers: the level-to-proportion curve and lit segment count of the bar
 * meters, segment colours and heights, the gain-reduction box's threshold and text, and the
 * correlation bar's geometry, marker, colour and status. They are called without an editor, and
 * 506 is passed wherever a helper needs the upper row's bottom.
 */
#include "EditorTestFixture.h"
#include "editor/Meters.h"
#include "editor/Palette.h"

#include <cmath>
#include <limits>

TEST (EditorMeters, ProportionMapsMinus48To0DbOntoTheBar)
{
    // The expected proportions fit (20 log10(level) + 48) / 48 clamped to 0..1, with zero,
    // negative and NaN levels at 0. For 0.5, 20 log10(0.5) ≈ -6.02, so the proportion is ≈ 0.8746,
    // and 20 x 0.8746 ≈ 17.49 lights 17 segments.
    const struct { float level, proportion; int segments; } cases[] {
        { 0.0f, 0.0f, 0 },
        { -0.5f, 0.0f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f, 0 },
        { 1.0e-4f, 0.0f, 0 }, // -80 dB clamps to the bottom
        { 1.0f, 1.0f, 20 },
        { 4.0f, 1.0f, 20 },   // above full scale clamps to the top
        { 0.5f, (20.0f * std::log10 (0.5f) + 48.0f) / 48.0f, 17 },
        { std::pow (10.0f, -24.0f / 20.0f), 0.5f, 10 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        EXPECT_NEAR (mv::meterProportion (c.level), c.proportion, 1.0e-6f);
        EXPECT_EQ (mv::litMeterSegments (mv::meterProportion (c.level)), c.segments);
    }
    EXPECT_NEAR (mv::meterProportion (0.5f), 0.8746f, 1.0e-4f);
}

TEST (EditorMeters, OnlyTheTopTwoSegmentsTurnAmberAboveNinetyTwoPercent)
{
    // Amber needs both a proportion above 0.92 and one of the top indices 18 or 19. At exactly
    // 0.92 even index 19 stays green.
    EXPECT_EQ (mv::litMeterSegments (0.95f), 19);
    EXPECT_EQ (mv::meterSegmentColour (0.95f, 18), mv::palette::AMBER);
    EXPECT_EQ (mv::meterSegmentColour (0.95f, 17), mv::palette::METERGREEN);
    EXPECT_EQ (mv::meterSegmentColour (1.0f, 19), mv::palette::AMBER);
    EXPECT_EQ (mv::meterSegmentColour (0.92f, 19), mv::palette::METERGREEN); // not above 0.92
    EXPECT_EQ (mv::litMeterSegments (-1.0f), 0);
    EXPECT_EQ (mv::litMeterSegments (3.0f), 20);
}

TEST (EditorMeters, SegmentsFillTheBarWithTheirGapsAndNeverShrinkBelowOneUnit)
{
    const auto inputBar = 110.0f - 22.0f;
    const auto h = mv::meterSegmentHeight (inputBar);
    // Twenty segments and nineteen gaps must add up to the full 88-unit bar.
    EXPECT_FLOAT_EQ (20.0f * h + 19.0f * mv::meterSegmentGap, inputBar);
    // Any bar too short for that, including a negative height, falls to the one-unit floor.
    EXPECT_FLOAT_EQ (mv::meterSegmentHeight (42.8f), 1.0f);
    EXPECT_FLOAT_EQ (mv::meterSegmentHeight (30.0f), 1.0f);
    EXPECT_FLOAT_EQ (mv::meterSegmentHeight (-5.0f), 1.0f);
}

TEST (EditorMeters, GainReductionBoxLightsFromAQuarterDecibel)
{
    const struct { float db; bool lit; const char* text; } cases[] {
        { 0.0f, false, "0.0 dB" }, { 0.2f, false, "0.2 dB" }, { 0.249f, false, "0.2 dB" },
        { 0.25f, true, "0.2 dB" }, { 1.0f, true, "1.0 dB" },  { 12.34f, true, "12.3 dB" },
    };
    for (const auto& c : cases)
    {
        // The lit state and the text are separate: 0.25 already lights the box while the text
        // still reads 0.2 dB.
        EXPECT_EQ (mv::gainReductionLit (c.db), c.lit) << c.db;
        EXPECT_EQ (mv::gainReductionText (c.db), c.text) << c.db;
    }
}

TEST (EditorMeters, CorrelationBarMarkerAndStatus)
{
    // The expected bars grow from 818 by 116 c, rightward when c is positive and leftward to 702
    // at -1. A zero-width bar is drawn 1 unit wide, and the marker sits at 818 + 116 c, clamped.
    // Amber and CHECK MONO follow the sign of the unclamped c.
    const struct { float c; float barX, barWidth, marker; bool amber; const char* status; } cases[] {
        { 1.0f, 818.0f, 116.0f, 934.0f, false, "MONO COMPATIBILITY" },
        { -1.0f, 702.0f, 116.0f, 702.0f, true, "CHECK MONO" },
        { 0.0f, 818.0f, 1.0f, 818.0f, false, "MONO COMPATIBILITY" },
        { 0.5f, 818.0f, 58.0f, 876.0f, false, "MONO COMPATIBILITY" },
        { 1.7f, 818.0f, 116.0f, 934.0f, false, "MONO COMPATIBILITY" }, // clamped for the bar only
        { -3.0f, 702.0f, 116.0f, 702.0f, true, "CHECK MONO" },
        { -0.001f, 817.884f, 1.0f, 817.884f, true, "CHECK MONO" },    // sign decides the colour
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.c);
        const auto bar = mv::correlationBar (c.c, 506);
        EXPECT_NEAR (bar.getX(), c.barX, 1.0e-3f);
        EXPECT_NEAR (bar.getWidth(), c.barWidth, 1.0e-3f);
        // The bar's y of 613 and height of 14 do not depend on c.
        EXPECT_EQ (bar.getY(), 613.0f);
        EXPECT_EQ (bar.getHeight(), 14.0f);
        EXPECT_NEAR (mv::correlationPosition (c.c), c.marker, 1.0e-3f);
        EXPECT_EQ (mv::correlationBarColour (c.c), c.amber ? mv::palette::AMBER : mv::palette::METERGREEN);
        EXPECT_EQ (mv::correlationStatusText (c.c), c.status);
        EXPECT_EQ (mv::correlationStatusColour (c.c), c.amber ? mv::palette::AMBER : mv::palette::MUTED);
    }
}
