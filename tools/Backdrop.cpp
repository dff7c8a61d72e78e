#include "ArtworkShading.h"

namespace
{
constexpr int width = 1440;
constexpr int height = 845;
constexpr float floorTop = 752.0f;

/** The listening room's back wall: dark vertical wooden slats with grain, darker in the gaps. */
void paintWall (juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    const auto woodDark = art::rgb (0x120d09);
    const auto woodLight = art::rgb (0x2a1d12);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto fx = (float) x, fy = (float) y;
            const auto slat = x / 36;
            const auto inSlat = (float) (x % 36);
            const auto tone = art::hash01 (slat, 0, 17);
            const auto grain = art::valueNoise (fx / 2.5f, fy / 90.0f, 19 + (std::uint32_t) slat)
                               * 0.6f + 0.4f * art::valueNoise (fx / 1.2f, fy / 30.0f, 23);

            auto c = art::mix (woodDark, woodLight, 0.25f + 0.35f * tone + 0.3f * grain);

            // Rounded slat edges: a touch of light on the left edge, a dark gap on the right.
            if (inSlat < 2.0f)
                c = c * 1.25f;
            else if (inSlat > 32.0f)
                c = c * (0.25f + 0.1f * (36.0f - inSlat));

            data.setPixelColour (x, y, art::toColour (c));
        }
    }
}

/** One loudspeaker cabinet: a dark box with bronze trim, a grille-cloth baffle, a woofer and a horn. */
void paintCabinet (juce::Graphics& g, juce::Rectangle<float> box, bool hornAbove)
{
    g.setColour (juce::Colour (0xff070605));
    g.fillRoundedRectangle (box.expanded (3.0f), 6.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2118), box.getTopLeft(), juce::Colour (0xff0e0b08),
                                             box.getBottomRight(), false));
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (juce::Colour (0xffb08848).withAlpha (0.8f));
    g.drawRoundedRectangle (box.reduced (1.5f), 5.0f, 1.6f);

    const auto baffle = box.reduced (12.0f);
    g.setColour (juce::Colour (0xff15110d));
    g.fillRoundedRectangle (baffle, 3.0f);

    // The horn sits above or below the woofer.
    const auto hornArea = hornAbove ? baffle.withHeight (baffle.getHeight() * 0.28f)
                                    : baffle.withTrimmedTop (baffle.getHeight() * 0.72f);
    const auto wooferArea = hornAbove ? baffle.withTrimmedTop (baffle.getHeight() * 0.28f)
                                      : baffle.withHeight (baffle.getHeight() * 0.72f);

    const auto horn = hornArea.reduced (hornArea.getWidth() * 0.14f, hornArea.getHeight() * 0.22f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff000000), horn.getCentre(), juce::Colour (0xff3a2c1c),
                                             horn.getTopLeft(), true));
    g.fillRoundedRectangle (horn, horn.getHeight() * 0.35f);
    g.setColour (juce::Colour (0xffc09a58).withAlpha (0.7f));
    g.drawRoundedRectangle (horn, horn.getHeight() * 0.35f, 1.2f);

    const auto d = std::min (wooferArea.getWidth(), wooferArea.getHeight()) * 0.84f;
    const auto cone = juce::Rectangle<float> (d, d).withCentre (wooferArea.getCentre());
    g.setColour (juce::Colour (0xff0b0908));
    g.fillEllipse (cone.expanded (4.0f));
    g.setColour (juce::Colour (0xffc09a58).withAlpha (0.75f));
    g.drawEllipse (cone.expanded (2.0f), 2.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff54442f), cone.getCentre() - juce::Point<float> (d * 0.18f, d * 0.22f),
                                             juce::Colour (0xff060504), cone.getBottomRight(), true));
    g.fillEllipse (cone);
    g.setColour (juce::Colour (0xff000000).withAlpha (0.6f));
    g.drawEllipse (cone.reduced (d * 0.08f), 2.0f); // the surround's fold
    const auto cap = cone.reduced (d * 0.36f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a4834), cap.getTopLeft(), juce::Colour (0xff0d0a07),
                                             cap.getBottomRight(), false));
    g.fillEllipse (cap);
}

/** A column of two cabinets at one side of the room, the upper one with its horn on top. */
void paintStack (juce::Graphics& g, float x, float w)
{
    paintCabinet (g, { x, 120.0f, w, 290.0f }, true);
    paintCabinet (g, { x, 420.0f, w, 330.0f }, false);
}

/** A polished floor that mirrors the room's warm light. */
void paintFloor (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1c140c), 0.0f, floorTop, juce::Colour (0xff060504), 0.0f,
                                             (float) height, false));
    g.fillRect (0.0f, floorTop, (float) width, (float) height - floorTop);

    for (int i = 0; i < 6; ++i)
    {
        const auto y = floorTop + 6.0f + 14.0f * (float) i * (1.0f + 0.35f * (float) i);
        g.setColour (juce::Colour (0xff000000).withAlpha (0.45f));
        g.fillRect (0.0f, y, (float) width, 1.0f + 0.3f * (float) i);
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc08a48).withAlpha (0.22f), width * 0.5f, floorTop + 20.0f,
                                             juce::Colour (0xffc08a48).withAlpha (0.0f), width * 0.5f + 520.0f,
                                             floorTop + 20.0f, true));
    g.fillRect (0.0f, floorTop, (float) width, (float) height - floorTop);

    g.setColour (juce::Colour (0xff8a6a3c).withAlpha (0.35f)); // skirting board's edge
    g.fillRect (0.0f, floorTop - 2.0f, (float) width, 2.0f);
}

/** Film grain, so the dark gradients do not band once compressed. */
void addGrain (juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto c = data.getPixelColour (x, y);
            const auto n = (art::hash01 (x, y, 4242) - 0.5f) * 0.022f;
            const art::Vec3 v { c.getFloatRed() + n, c.getFloatGreen() + n, c.getFloatBlue() + n };
            data.setPixelColour (x, y, art::toColour (v));
        }
    }
}
} // namespace

/** The room behind the faceplate: a slatted wall, loudspeaker stacks at both sides, a warm light above the
    maker's lettering and a polished floor. Most of it sits under the faceplate; the margins show the rest. */
juce::Image drawBackdrop()
{
    juce::Image image (juce::Image::RGB, width, height, false);
    paintWall (image);

    juce::Graphics g (image);
    paintStack (g, 6.0f, 150.0f);
    paintStack (g, (float) width - 156.0f, 150.0f);
    paintFloor (g);

    // Light from above the lettering, and the room falling off into darkness towards the corners.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd09a50).withAlpha (0.3f), width * 0.5f, -40.0f,
                                             juce::Colour (0xffd09a50).withAlpha (0.0f), width * 0.5f, 560.0f, true));
    g.fillAll();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), width * 0.5f, height * 0.45f,
                                             juce::Colour (0xa8000000), 0.0f, -60.0f, true));
    g.fillAll();

    addGrain (image);
    return image;
}
