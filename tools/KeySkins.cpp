#include "ArtworkShading.h"

namespace
{
/** Fine grain along x, as left by a brush or a lapping pad on the key's top. */
float brushedGrain (float x, float y, std::uint32_t seed)
{
    return art::valueNoise (x / 70.0f, y / 0.9f, seed) + 0.5f * art::valueNoise (x / 23.0f, y / 0.45f, seed + 3);
}

/** A soft contact shadow under the key, slightly below it as the light comes from above. */
void drawContactShadow (juce::Image& image, juce::Rectangle<float> body, float corner, float radius, float offset,
                        float strength)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto d = art::roundedRectDistance ((float) x + 0.5f, (float) y + 0.5f - offset, body, corner);
            const auto alpha = strength * (1.0f - art::smoothstep (-radius * 0.5f, radius, d));
            data.setPixelColour (x, y, art::toColour (art::rgb (0x040302), alpha));
        }
    }
}

/** A physical key seen from above: a dark gap around it, a rounded brass-metal shoulder catching the light at
    the top left, and a dark, slightly dished top with a brushed grain whose edges are worn back to brass. */
juce::Image drawKey (int width, int height, juce::Rectangle<float> body, float corner, float shoulder, float dish,
                     std::uint32_t seed)
{
    juce::Image key (juce::Image::ARGB, width, height, true);

    const art::Material gap { art::rgb (0x0a0907), art::rgb (0x1a140c), 8.0f, 0.0f };
    const art::Material metal { art::rgb (0x3c2e1b), art::rgb (0xb88a4c), 22.0f, 0.08f };
    const art::Material top { art::rgb (0x1f1c18), art::rgb (0x5e5242), 14.0f, 0.05f };
    const art::Material brass { art::rgb (0x4a3920), art::rgb (0xa8844c), 20.0f, 0.06f };
    const auto keyHeight = 14.0f;
    const auto gapWidth = 2.5f;
    const auto faceInset = gapWidth + shoulder;

    art::renderSurface (key, [&] (float x, float y)
    {
        art::SurfaceSample s;
        const auto depth = -art::roundedRectDistance (x, y, body, corner);

        if (depth <= 0.0f)
            return s;

        s.inside = true;

        if (depth < gapWidth)
        {
            s.height = 0.0f;
            s.material = gap;
            return s;
        }

        if (depth < faceInset)
        {
            const auto t = (depth - gapWidth) / shoulder;
            s.height = keyHeight * std::sin (t * juce::MathConstants<float>::halfPi);
            s.material = metal;
            s.wear = 0.3f * art::smoothstep (0.55f, 0.85f, art::fbm (x, y, seed + 9, 3, 20.0f));
            return s;
        }

        // The dish: lowest in the middle, rising towards the rim (a cylinder on wide keys, a bowl on square ones).
        const auto face = body.reduced (faceInset);
        const auto u = (x - face.getCentreX()) / (face.getWidth() * 0.5f);
        const auto v = (y - face.getCentreY()) / (face.getHeight() * 0.5f);
        const auto bowl = face.getWidth() > face.getHeight() * 1.5f ? v * v : 0.5f * (u * u + v * v);
        const auto faceDepth = depth - faceInset;
        s.height = keyHeight - dish * (1.0f - juce::jmin (1.0f, bowl)) + 0.05f * brushedGrain (x, y, seed);

        // The rim of the top is rubbed through to the brass underneath in patches.
        const auto rubbedZone = 1.0f - art::smoothstep (0.0f, 3.0f, faceDepth);
        const auto patch = art::fbm (x, y, seed + 21, 4, 18.0f);
        s.material = rubbedZone * art::smoothstep (0.58f, 0.72f, patch) > 0.5f ? brass : top;
        s.wear = 0.3f * art::smoothstep (0.45f, 0.85f, art::fbm (x, y, seed + 33, 4, 40.0f));
        return s;
    });

    juce::Image result (juce::Image::ARGB, width, height, true);
    drawContactShadow (result, body, corner, 7.0f, 2.0f, 0.38f);
    juce::Graphics g (result);
    g.drawImageAt (key, 0, 0);
    return result;
}
} // namespace

juce::Image drawButtonSkin()
{
    return drawKey (512, 184, { 12.0f, 9.0f, 488.0f, 162.0f }, 32.0f, 18.0f, 1.6f, 301);
}

juce::Image drawIconButtonSkin()
{
    return drawKey (512, 512, { 40.0f, 40.0f, 432.0f, 432.0f }, 68.0f, 34.0f, 4.0f, 509);
}
