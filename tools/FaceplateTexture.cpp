/*
 * Generates a 512-pixel square of worn metal that tiles seamlessly, in two passes over one ARGB
 * image. A per-pixel pass blends three colours by wrapping grain noise and fbm, then darkens
 * scattered hashed pits. A drawing pass adds 140 hashed scratches, each drawn at nine tile offsets
 * so edges still match. The result is copied onto an RGB image.
 */
#include "ArtworkShading.h"

namespace
{
constexpr int size = 512;

/** Value noise whose lattice wraps separately in x and y, for streaks that still tile. */
float tiledNoise (float x, float y, float cellX, float cellY, std::uint32_t seed)
{
    // Wrapping is exact only when the cell size divides 512: cell 64 gives 8 cells, and cell 0.5
    // gives 1024.
    const auto periodX = (int) std::lround ((float) size / cellX);
    const auto periodY = (int) std::lround ((float) size / cellY);
    const auto fx = x / cellX, fy = y / cellY;
    const auto ix = (int) std::floor (fx), iy = (int) std::floor (fy);
    const auto tx = fx - (float) ix, ty = fy - (float) iy;
    // Smoothstep weights (3t² − 2t³) give zero slope at lattice points, so no creases appear along
    // cell boundaries.
    const auto sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    // C++ keeps the sign of a negative dividend: -1 % 8 is -1, so adding the period and taking the
    // modulo again yields 7.
    auto wrapX = [periodX] (int i) { return ((i % periodX) + periodX) % periodX; };
    auto wrapY = [periodY] (int i) { return ((i % periodY) + periodY) % periodY; };

    const auto a = art::hash01 (wrapX (ix), wrapY (iy), seed), b = art::hash01 (wrapX (ix + 1), wrapY (iy), seed);
    const auto c = art::hash01 (wrapX (ix), wrapY (iy + 1), seed), d = art::hash01 (wrapX (ix + 1), wrapY (iy + 1), seed);
    const auto top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

/** Draws a line and its copies one tile away, so a scratch crossing an edge continues on the other side. */
void drawWrappedLine (juce::Graphics& g, juce::Line<float> line, float thickness)
{
    // Scratches are at most 170 px long and start inside the tile, so copies one tile away cover
    // any edge crossing.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            g.drawLine (line.getStartX() + (float) (ox * size), line.getStartY() + (float) (oy * size),
                        line.getEndX() + (float) (ox * size), line.getEndY() + (float) (oy * size), thickness);
}
} // namespace

/** Worn, brushed dark metal that tiles seamlessly: horizontal grain, oxidised patches, scratches and pits. */
juce::Image drawFaceplateTexture()
{
    juce::Image base (juce::Image::ARGB, size, size, false);

    {
        const juce::Image::BitmapData data (base, juce::Image::BitmapData::writeOnly);
        const auto metal = art::rgb (0x4c453a);
        const auto patina = art::rgb (0x2a2620);
        const auto polish = art::rgb (0x6c6252);

        for (int y = 0; y < size; ++y)
        {
            for (int x = 0; x < size; ++x)
            {
                const auto fx = (float) x, fy = (float) y;
                // Cells are long in x but at most one pixel tall, so each row gets its own value
                // and forms horizontal streaks. The weights sum to 1.
                const auto grain = 0.55f * tiledNoise (fx, fy, 64.0f, 0.5f, 3) + 0.3f * tiledNoise (fx, fy, 16.0f, 1.0f, 4)
                                   + 0.15f * tiledNoise (fx, fy, 4.0f, 0.5f, 5);
                const auto blotch = art::fbm (fx, fy, 7, 5, 128.0f, size);
                const auto sheen = art::fbm (fx, fy, 8, 3, 256.0f, size);

                auto c = art::mix (metal, polish, 0.5f * sheen);
                c = art::mix (c, patina, 0.6f * art::smoothstep (0.5f, 0.75f, blotch));
                // A grain of 0 scales the colour to 82%, and a grain of 1 scales it to 118%.
                c = c * (0.82f + 0.36f * grain);

                // Pits: tiny dark specks where the finish has corroded.
                if (art::hash01 (x, y, 91) > 0.9975f)
                    c = c * 0.45f;

                data.setPixelColour (x, y, art::toColour (c));
            }
        }
    }

    {
        juce::Graphics g (base);

        for (int i = 0; i < 140; ++i)
        {
            const auto h = [i] (int k) { return art::hash01 (i, k, 1234); };
            const auto mostlyAlongGrain = h (1) < 0.7f;
            // Along-grain scratches lie within ±0.125 rad. The others can point anywhere in a half
            // turn, which covers every line direction.
            const auto angle = mostlyAlongGrain ? (h (2) - 0.5f) * 0.25f : h (2) * juce::MathConstants<float>::pi;
            // Squaring favours short scratches: h(3) = 0.5 gives 57.5 px, with a maximum of 170.
            const auto length = 20.0f + 150.0f * h (3) * h (3);
            const juce::Point<float> start { h (4) * (float) size, h (5) * (float) size };
            const juce::Point<float> end { start.x + length * std::cos (angle), start.y + length * std::sin (angle) };
            const auto bright = h (6) < 0.6f;

            g.setColour (bright ? juce::Colour (0xffb8a78a).withAlpha (0.08f + 0.18f * h (7))
                                : juce::Colour (0xff0d0b09).withAlpha (0.12f + 0.25f * h (7)));
            drawWrappedLine (g, { start, end }, 0.5f + 0.7f * h (8));
        }
    }

    juce::Image texture (juce::Image::RGB, size, size, false);
    juce::Graphics g (texture);
    g.drawImageAt (base, 0, 0);
    return texture;
}
