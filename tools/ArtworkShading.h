#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdint>

/** Small deterministic helpers for drawing the artwork: hashed noise (periodic where asked), vectors and a
    height-field shader with one key light, so surfaces read as machined metal rather than flat gradients.
    Nothing here depends on the platform's random numbers, so the files come out the same on every run. */
namespace art
{
struct Vec3
{
    float x = 0, y = 0, z = 0;

    Vec3 operator+ (Vec3 o) const noexcept { return { x + o.x, y + o.y, z + o.z }; }
    Vec3 operator- (Vec3 o) const noexcept { return { x - o.x, y - o.y, z - o.z }; }
    Vec3 operator* (float k) const noexcept { return { x * k, y * k, z * k }; }
    Vec3 operator* (Vec3 o) const noexcept { return { x * o.x, y * o.y, z * o.z }; }
    float dot (Vec3 o) const noexcept { return x * o.x + y * o.y + z * o.z; }

    Vec3 normalised() const noexcept
    {
        const auto len = std::sqrt (dot (*this));
        return len > 0.0f ? *this * (1.0f / len) : Vec3 { 0, 0, 1 };
    }
};

inline Vec3 rgb (std::uint32_t hex) noexcept
{
    return { (float) ((hex >> 16) & 0xff) / 255.0f, (float) ((hex >> 8) & 0xff) / 255.0f,
             (float) (hex & 0xff) / 255.0f };
}

inline Vec3 mix (Vec3 a, Vec3 b, float t) noexcept { return a + (b - a) * t; }

inline float clamp01 (float v) noexcept { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

inline float smoothstep (float e0, float e1, float x) noexcept
{
    const auto t = clamp01 ((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

inline std::uint32_t hash (std::uint32_t x) noexcept
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

inline float hash01 (int ix, int iy, std::uint32_t seed) noexcept
{
    return (float) (hash ((std::uint32_t) ix * 0x9e3779b1u ^ hash ((std::uint32_t) iy + seed * 0x85ebca6bu)) & 0xffffff)
           / 16777215.0f;
}

/** Value noise in 0..1; with period > 0 the lattice wraps, so the noise tiles every `period` lattice cells. */
inline float valueNoise (float x, float y, std::uint32_t seed, int period = 0) noexcept
{
    const auto fx = std::floor (x), fy = std::floor (y);
    auto ix = (int) fx, iy = (int) fy;
    const auto tx = x - fx, ty = y - fy;
    const auto sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);

    auto wrap = [period] (int i) { return period > 0 ? ((i % period) + period) % period : i; };
    const auto x0 = wrap (ix), x1 = wrap (ix + 1), y0 = wrap (iy), y1 = wrap (iy + 1);

    const auto a = hash01 (x0, y0, seed), b = hash01 (x1, y0, seed);
    const auto c = hash01 (x0, y1, seed), d = hash01 (x1, y1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

/** Fractal sum of value noise, 0..1; with a period the result tiles over `period` units of x and y. */
inline float fbm (float x, float y, std::uint32_t seed, int octaves, float cellSize, int period = 0) noexcept
{
    float sum = 0, amp = 0.5f, norm = 0;
    auto scale = 1.0f / cellSize;
    auto cells = period > 0 ? (int) std::lround ((float) period / cellSize) : 0;

    for (int o = 0; o < octaves; ++o)
    {
        sum += amp * valueNoise (x * scale, y * scale, seed + (std::uint32_t) o * 131u, cells);
        norm += amp;
        amp *= 0.5f;
        scale *= 2.0f;
        cells *= 2;
    }

    return sum / norm;
}

/** A metal or lacquer surface for the height-field shader. */
struct Material
{
    Vec3 albedo;        // diffuse colour
    Vec3 specular;      // highlight colour
    float shininess;    // highlight tightness
    float reflect;      // strength of the soft "room" reflection from above
};

/** Light from the top left and slightly in front, a weaker warm bounce from the bottom right. */
inline Vec3 shade (const Material& m, Vec3 n) noexcept
{
    const Vec3 key = Vec3 { -0.48f, -0.62f, 0.62f }.normalised();
    const Vec3 bounce = Vec3 { 0.55f, 0.5f, 0.45f }.normalised();
    const Vec3 view { 0, 0, 1 };
    const auto halfKey = (key + view).normalised();

    const auto diffuse = std::max (0.0f, n.dot (key));
    const auto bounceDiffuse = std::max (0.0f, n.dot (bounce));
    const auto spec = std::pow (std::max (0.0f, n.dot (halfKey)), m.shininess);
    const auto room = 0.5f + 0.5f * (-n.y); // surfaces facing up catch the room light

    return m.albedo * (0.22f + 0.95f * diffuse) + rgb (0xb07a3c) * (0.18f * bounceDiffuse) * m.albedo
           + m.specular * spec + m.specular * (m.reflect * room * room);
}

inline juce::Colour toColour (Vec3 c, float alpha = 1.0f) noexcept
{
    auto channel = [] (float v) { return (juce::uint8) std::lround (clamp01 (v) * 255.0f); };
    return juce::Colour::fromRGBA (channel (c.x), channel (c.y), channel (c.z), channel (alpha));
}

/** Signed distance from a point to a rounded rectangle (negative inside). */
inline float roundedRectDistance (float px, float py, juce::Rectangle<float> r, float corner) noexcept
{
    const auto qx = std::abs (px - r.getCentreX()) - (r.getWidth() * 0.5f - corner);
    const auto qy = std::abs (py - r.getCentreY()) - (r.getHeight() * 0.5f - corner);
    const auto outside = std::hypot (std::max (qx, 0.0f), std::max (qy, 0.0f));
    return outside + std::min (std::max (qx, qy), 0.0f) - corner;
}

/** One sample of a surface: its height in pixels, its material's shaded colour follows from the normal. */
struct SurfaceSample
{
    bool inside = false;
    float height = 0;
    Material material {};
    float wear = 0; // 0 = clean, 1 = strongly worn (darkened and dulled)
};

/** Renders a height field with sub-pixel sampling: coverage becomes alpha, normals come from the heights. */
template <typename SurfaceFn>
void renderSurface (juce::Image& image, SurfaceFn&& surfaceAt, int samplesPerAxis = 4)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    const auto eps = 0.35f;
    const auto step = 1.0f / (float) samplesPerAxis;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            Vec3 sum;
            int covered = 0;

            for (int sy = 0; sy < samplesPerAxis; ++sy)
            {
                for (int sx = 0; sx < samplesPerAxis; ++sx)
                {
                    const auto px = (float) x + ((float) sx + 0.5f) * step;
                    const auto py = (float) y + ((float) sy + 0.5f) * step;
                    const auto s = surfaceAt (px, py);

                    if (! s.inside)
                        continue;

                    const auto dx = surfaceAt (px + eps, py).height - surfaceAt (px - eps, py).height;
                    const auto dy = surfaceAt (px, py + eps).height - surfaceAt (px, py - eps).height;
                    const auto n = Vec3 { -dx / (2 * eps), -dy / (2 * eps), 1.0f }.normalised();
                    sum = sum + shade (s.material, n) * (1.0f - 0.45f * s.wear);
                    ++covered;
                }
            }

            const auto total = (float) (samplesPerAxis * samplesPerAxis);
            const auto colour = covered > 0 ? sum * (1.0f / (float) covered) : Vec3 {};
            data.setPixelColour (x, y, toColour (colour, (float) covered / total));
        }
    }
}
} // namespace art
