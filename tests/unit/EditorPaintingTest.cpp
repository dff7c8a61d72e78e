#include "EditorTestFixture.h"
#include "editor/Meters.h"
#include "editor/Painting.h"
#include "editor/Palette.h"

#include <cmath>

namespace
{
juce::File outputDirectory()
{
    juce::File dir (MV_TEST_OUTPUT_DIR);
    dir.createDirectory();
    return dir;
}

void writePng (const juce::Image& image, const juce::String& name)
{
    auto file = outputDirectory().getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    juce::PNGImageFormat png;
    ASSERT_TRUE (png.writeImageToStream (image, stream));
}

/** Largest difference of the three colour channels. */
int colourDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}

/** Plays a second of audio through the engine in host-sized blocks, ticking the editor's timer after
    each block as the message thread would: a 1 kHz sine of the given peak in both channels, or a low and
    a mid tone mixed differently into each channel. */
void playThroughEngine (PelvoTirelAudioProcessor& processor, PelvoTirelAudioProcessorEditor& editor, float level,
                        bool identicalChannels)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    int n = 0;
    for (int b = 0; b < 100; ++b)
    {
        for (int i = 0; i < blockSize; ++i, ++n)
        {
            const auto t = (double) n / sampleRate;
            const auto low = std::sin (juce::MathConstants<double>::twoPi * 70.0 * t);
            const auto mid = std::sin (juce::MathConstants<double>::twoPi * 1000.0 * t);
            const auto left = identicalChannels ? (float) mid * level : (float) (0.5 * low + 0.5 * mid) * level;
            const auto right = identicalChannels ? left : (float) (0.5 * low - 0.35 * mid) * level;
            block.setSample (0, i, left);
            block.setSample (1, i, right);
        }

        processor.processBlock (block, midi);
        editor.timerCallback();
    }
}
} // namespace

TEST (EditorSectionTitles, BoxesAndRulesFollowTheTitleLength)
{
    const auto intensity = mv::sectionTitleLayout (PelvoTirelAudioProcessorEditor::upperSectionBounds (4),
                                                   "LC-EQ / INTENSITY");
    EXPECT_EQ (intensity.textBox.getWidth(), 139); // capped at the section's width less 36
    EXPECT_GE (intensity.leftRuleStart, intensity.leftRuleEnd);  // no room for either rule
    EXPECT_GE (intensity.rightRuleStart, intensity.rightRuleEnd);

    const auto input = mv::sectionTitleLayout (PelvoTirelAudioProcessorEditor::upperSectionBounds (0), "INPUT");
    EXPECT_EQ (input.textBox, juce::Rectangle<int> (134, 184, 58, 23));
    EXPECT_EQ (input.ruleY, 196);
    EXPECT_EQ (input.leftRuleStart, 102);
    EXPECT_EQ (input.leftRuleEnd, 126);
    EXPECT_EQ (input.rightRuleStart, 200);
    EXPECT_EQ (input.rightRuleEnd, 225);

    // Length counts characters, not bytes.
    const auto accented = mv::sectionTitleLayout ({ 0, 0, 400, 100 }, juce::String::fromUTF8 ("\xc3\x89T\xc3\x89"));
    EXPECT_EQ (accented.textBox.getWidth(), 8 * 3 + 18);
}

class EditorRenderTest : public EditorTest
{
protected:
    juce::Image render (int width, int height)
    {
        sizedTo (width, height);
        return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    }

    juce::Colour pixelAtDesign (const juce::Image& image, float x, float y)
    {
        const auto s = editor->computeUiScale();
        const auto origin = editor->designOrigin();
        return image.getPixelAt (juce::roundToInt ((float) origin.x + x * s), juce::roundToInt ((float) origin.y + y * s));
    }
};

TEST_F (EditorRenderTest, FooterLedFollowsTheHqToggle)
{
    setRaw ("oversample", 1.0f);
    ASSERT_TRUE (editor->hqToggle.getToggleState());
    auto on = render (1800, 1063);
    EXPECT_LE (colourDistance (pixelAtDesign (on, 1388.0f, 739.0f), mv::palette::GOLD), 6);

    setRaw ("oversample", 0.0f);
    auto off = render (1800, 1063);
    EXPECT_LE (colourDistance (pixelAtDesign (off, 1388.0f, 739.0f), mv::palette::PALEGOLD), 6);
}

TEST_F (EditorRenderTest, ScrewHeadsAndMeterSegmentsShowTheirColours)
{
    editor->inputMeterLeft = 1.0f;   // full scale: all 20 segments, the top two amber
    editor->inputMeterRight = 0.0f;
    editor->outputMeterLeft = 0.5f;  // about -6 dB: 17 segments
    auto image = render (1800, 1063);

    // The dark inner disc of the first screw, clear of its slot.
    EXPECT_LE (colourDistance (pixelAtDesign (image, 49.0f + 3.0f, 81.0f + 3.0f), juce::Colour (0xff080705)), 8);

    // Input meter, left bar (x 124, width 11, from y 385 to 473): bottom segment green, top amber.
    EXPECT_LE (colourDistance (pixelAtDesign (image, 129.5f, 471.0f), mv::palette::METERGREEN), 8);
    EXPECT_LE (colourDistance (pixelAtDesign (image, 129.5f, 387.0f), mv::palette::AMBER), 8);
    // Right bar unlit: its dark body.
    EXPECT_LE (colourDistance (pixelAtDesign (image, 149.5f, 471.0f), juce::Colour (0xff07080b)), 8);

    // Output meter, left bar (x 1269, from y 571 to 681): lit low, dark near the top.
    EXPECT_LE (colourDistance (pixelAtDesign (image, 1273.0f, 679.0f), mv::palette::METERGREEN), 8);
    EXPECT_LE (colourDistance (pixelAtDesign (image, 1273.0f, 573.0f), juce::Colour (0xff07080b)), 8);
}

TEST_F (EditorRenderTest, GainReductionDotAndCorrelationBarShowTheHeldValues)
{
    editor->shownBassGainReductionDb = 3.0f;
    editor->shownCorrelation = -1.0f;
    auto image = render (1800, 1063);
    EXPECT_LE (colourDistance (pixelAtDesign (image, 508.0f, 437.0f), juce::Colour (0xffff4352)), 8);
    EXPECT_LE (colourDistance (pixelAtDesign (image, 760.0f, 620.0f), mv::palette::AMBER), 8);

    editor->shownBassGainReductionDb = 0.1f;
    editor->shownCorrelation = 1.0f;
    image = render (1800, 1063);
    EXPECT_LE (colourDistance (pixelAtDesign (image, 508.0f, 437.0f), juce::Colour (0xff54242a)), 8);
    EXPECT_LE (colourDistance (pixelAtDesign (image, 880.0f, 620.0f), mv::palette::METERGREEN), 8);
    EXPECT_LE (colourDistance (pixelAtDesign (image, 760.0f, 620.0f), juce::Colour (0xff1d1e25)), 8);
}

TEST_F (EditorRenderTest, WritesTheOpenedEditorAtTheSmallestAndLargestSizes)
{
    // Audio playing through the engine, so the meters, the GR box and the correlation meter show live readings.
    setRaw ("basscomp", 70.0f);
    playThroughEngine (processor, *editor, 0.8f, false);
    EXPECT_GT (editor->inputMeterLeft, 0.0f);
    EXPECT_GT (editor->outputMeterRight, 0.0f);

    for (auto [w, h] : { std::pair { 1080, 638 }, std::pair { 1800, 1063 } })
    {
        auto image = render (w, h);
        ASSERT_EQ (image.getWidth(), w);
        ASSERT_EQ (image.getHeight(), h);
        writePng (image, "editor-" + juce::String (w) + "x" + juce::String (h) + ".png");

        // Outside the faceplate the backdrop shows, or black without one.
        if (! editor->backdropImage.isValid())
        {
            EXPECT_LE (colourDistance (image.getPixelAt (2, 2), mv::palette::BLACK), 30);
        }
    }
}

TEST_F (EditorRenderTest, LevelsPlayedThroughTheEngineLightTheMeterSegments)
{
    setRaw ("mix", 0.0f); // dry output: the output meter reads the input too
    playThroughEngine (processor, *editor, 0.5f, true);

    // A held peak of 0.5 (about -6 dB) lights 17 of the 20 segments.
    ASSERT_NEAR (editor->inputMeterLeft, 0.5f, 0.01f);
    ASSERT_EQ (mv::litMeterSegments (mv::meterProportion (editor->inputMeterLeft)), 17);
    EXPECT_NEAR (editor->shownCorrelation, 1.0f, 0.01f);

    auto image = render (1800, 1063);

    // Input meter left bar (124, 385, 11, 88): segment centres at 385 + 88 - (i + 1) * 4.46 + 1.2 + 1.63.
    auto segmentCentre = [] (int i) { return 473.0f - (float) (i + 1) * 4.46f + 1.2f + 1.63f; };
    EXPECT_LE (colourDistance (pixelAtDesign (image, 129.5f, segmentCentre (0)), mv::palette::METERGREEN), 8);
    EXPECT_LE (colourDistance (pixelAtDesign (image, 129.5f, segmentCentre (16)), mv::palette::METERGREEN), 8);
    EXPECT_LE (colourDistance (pixelAtDesign (image, 129.5f, segmentCentre (17)), juce::Colour (0xff07080b)), 8);

    // Identical channels correlate fully: a green bar right of the centre.
    EXPECT_LE (colourDistance (pixelAtDesign (image, 900.0f, 620.0f), mv::palette::METERGREEN), 8);
}
