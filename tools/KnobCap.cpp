#include "ArtworkShading.h"

#include <vector>

namespace
{
struct Scratch
{
    juce::Point<float> a, b;
    float depth;
};

/** Faint, mostly tangential scuffs on the cap's face: where fingers have turned it for years. */
std::vector<Scratch> makeScratches (juce::Point<float> centre, float faceRadius)
{
    std::vector<Scratch> scratches;

    for (std::uint32_t i = 0; i < 26; ++i)
    {
        const auto angle = art::hash01 ((int) i, 1, 77) * juce::MathConstants<float>::twoPi;
        const auto dist = (0.25f + 0.7f * art::hash01 ((int) i, 2, 77)) * faceRadius;
        const auto length = 14.0f + 60.0f * art::hash01 ((int) i, 3, 77);
        const auto tilt = (art::hash01 ((int) i, 4, 77) - 0.5f) * 0.8f;
        const juce::Point<float> mid { centre.x + dist * std::cos (angle), centre.y + dist * std::sin (angle) };
        const juce::Point<float> dir { -std::sin (angle + tilt), std::cos (angle + tilt) };
        scratches.push_back ({ mid - dir * (length * 0.5f), mid + dir * (length * 0.5f),
                               0.12f + 0.18f * art::hash01 ((int) i, 5, 77) });
    }

    return scratches;
}

float scratchDepth (const std::vector<Scratch>& scratches, float x, float y)
{
    float depth = 0;

    for (const auto& s : scratches)
    {
        const auto ab = s.b - s.a;
        const auto t = juce::jlimit (0.0f, 1.0f, ((x - s.a.x) * ab.x + (y - s.a.y) * ab.y) / ab.getDotProduct (ab));
        const auto d = juce::Point<float> (x, y).getDistanceFrom (s.a + ab * t);
        if (d < 0.9f)
            depth = std::max (depth, s.depth * (1.0f - d / 0.9f));
    }

    return depth;
}
} // namespace

/** A machined cap seen from above: a turned, slightly dished face, a polished gold chamfer and a knurled,
    blackened bronze skirt; transparent around the circle. */
juce::Image drawKnobCap()
{
    juce::Image image (juce::Image::ARGB, 512, 502, true);

    const juce::Point<float> centre { 256.0f, 251.0f };
    const auto R = 236.0f;       // outer edge of the skirt
    const auto faceR = 0.78f * R; // turned face
    const auto chamferR = 0.845f * R;
    const auto scratches = makeScratches (centre, faceR);
    const auto lightAngle = std::atan2 (-0.62f, -0.48f);

    const art::Material face { art::rgb (0x2c2822), art::rgb (0x9a8766), 22.0f, 0.05f };
    const art::Material chamfer { art::rgb (0x8c6a30), art::rgb (0xffd58a), 26.0f, 0.16f };
    const art::Material skirt { art::rgb (0x2a2119), art::rgb (0x8c6c40), 16.0f, 0.05f };
    const art::Material worn { art::rgb (0x6a5030), art::rgb (0xd8b070), 20.0f, 0.1f };

    art::renderSurface (image, [&] (float x, float y)
    {
        art::SurfaceSample s;
        const auto dx = x - centre.x, dy = y - centre.y;
        const auto rho = std::sqrt (dx * dx + dy * dy);

        if (rho > R)
            return s;

        s.inside = true;
        const auto theta = std::atan2 (dy, dx);
        const auto grime = art::fbm (x, y, 11, 4, 48.0f);

        if (rho < faceR)
        {
            const auto t = rho / faceR;
            // Dished face with fine turning grooves; the grooves give the cone-shaped sheen of turned metal.
            s.height = 50.0f + 3.2f * t * t + 0.03f * std::sin (rho * juce::MathConstants<float>::twoPi / 2.2f)
                       + 0.25f * art::fbm (x, y, 5, 3, 6.0f) - scratchDepth (scratches, x, y);

            // An engraved ring around the centre, and a small centre boss.
            const auto ring = std::abs (rho - 0.17f * R);
            if (ring < 2.5f)
                s.height -= 1.2f * (1.0f - ring / 2.5f);
            if (rho < 0.05f * R)
                s.height += 1.5f * (1.0f - rho / (0.05f * R));

            // Turned metal lights up in a band through the centre, along the light's direction.
            const auto band = std::pow (std::abs (std::cos (theta - lightAngle)), 10.0f);
            s.material = face;
            s.material.albedo = face.albedo * (1.0f + 1.0f * band);
            s.material.specular = face.specular * (0.6f + 1.2f * band);
            s.wear = 0.35f * art::smoothstep (0.45f, 0.8f, grime);
        }
        else if (rho < chamferR)
        {
            const auto t = (rho - faceR) / (chamferR - faceR);
            s.height = 53.2f - 13.0f * t;
            s.material = chamfer;
            s.wear = 0.25f * art::smoothstep (0.5f, 0.8f, grime);
        }
        else
        {
            const auto t = (rho - chamferR) / (R - chamferR);
            const auto phase = theta / juce::MathConstants<float>::twoPi * 96.0f;
            const auto ridge = 1.0f - std::abs (2.0f * (phase - std::floor (phase)) - 1.0f);
            const auto lip = std::max (0.0f, rho - (R - 6.0f));

            s.height = 40.0f - 30.0f * t + 2.4f * ridge * art::smoothstep (0.0f, 0.15f, t) - 0.9f * lip * lip;
            // The knurl's crests are rubbed back to bare bronze where the fingers grip.
            const auto rubbed = art::smoothstep (0.72f, 0.95f, ridge) * art::smoothstep (0.35f, 0.65f, grime);
            s.material = rubbed > 0.5f ? worn : skirt;
            s.wear = 0.2f * (1.0f - ridge);
        }

        return s;
    });

    return image;
}
