/*
 * Tests the tanh, log10, pow10 and exp in mv::fastmath against the standard library. sweep steps
 * through a geometric range of inputs and measures, with ulpDistance, how far each float result is
 * from the double-precision reference rounded to float. Fixed inputs pin exact values, saturation,
 * odd symmetry, underflow and overflow. sameResult checks zeros, infinities and NaN bit for bit,
 * for both the float functions and the double exp and log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/FastMath.h"

namespace
{
/** Distance in units in the last place between two finite floats of the same sign. */
int64_t ulpDistance (float a, float b)
{
    int32_t ia, ib;
    std::memcpy (&ia, &a, sizeof (ia));
    std::memcpy (&ib, &b, sizeof (ib));
    // For finite floats of one sign, neighbouring representable values differ by 1 as integers.
    // The difference of the bit patterns therefore counts ulps, and widening to int64 keeps the
    // subtraction from overflowing.
    return std::abs ((int64_t) ia - (int64_t) ib);
}

struct Accuracy
{
    int64_t worstUlps = 0;
    int mismatches = 0;
    int count = 0;
};

/** Compares f with the double-precision library function rounded to float (the correctly
    rounded result in all but rare ties) over a geometric sweep of inputs. */
Accuracy sweep (const std::function<float (float)>& f, const std::function<double (double)>& reference,
                float from, float to, float factor, bool bothSigns)
{
    Accuracy a;
    // Taking the maximum makes x strictly increase, so the loop still ends where x * factor rounds
    // back to x. For example, the smallest subnormal times 1.0007 rounds to itself.
    for (float x = from; x <= to; x = std::max (x * factor, std::nextafter (x, to))) // subnormals step by one ulp
        for (const auto sign : { 1.0f, -1.0f })
        {
            if (sign < 0.0f && ! bothSigns)
                continue;
            const auto v = sign * x;
            const auto expected = (float) reference ((double) v);
            const auto got = f (v);
            const auto ulps = ulpDistance (got, expected);
            a.worstUlps = std::max (a.worstUlps, ulps);
            // Any result not equal to the rounded reference counts as a mismatch, even when it is
            // within one ulp.
            a.mismatches += ulps != 0 ? 1 : 0;
            ++a.count;
        }
    return a;
}

/** Bit for bit the same, or both NaN: tells -0 from +0 and infinity from a large number. */
template <typename Float>
bool sameResult (Float got, Float expected)
{
    // memcmp tells -0 from +0, and two NaNs match whatever their payloads.
    return (std::isnan (got) && std::isnan (expected)) || std::memcmp (&got, &expected, sizeof (Float)) == 0;
}

const float nonFiniteAndZeroInputs[] = { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                         0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN() };
} // namespace

TEST (FastMath, MatchesTheCorrectlyRoundedResultWithinOneUlp)
{
    struct Case
    {
        const char* name;
        std::function<float (float)> f;
        std::function<double (double)> reference;
        float from, to;
        bool bothSigns;
    };
    const Case cases[] = {
        { "tanh", [] (float x) { return mv::fastmath::tanh (x); }, [] (double x) { return std::tanh (x); }, 1.0e-30f, 30.0f, true },
        { "log10", [] (float x) { return mv::fastmath::log10 (x); }, [] (double x) { return std::log10 (x); }, 1.0e-37f, 1.0e30f, false },
        { "pow10", [] (float x) { return mv::fastmath::pow10 (x); }, [] (double x) { return std::pow (10.0, x); }, 1.0e-20f, 30.0f, true },
        { "exp", [] (float x) { return mv::fastmath::exp (x); }, [] (double x) { return std::exp (x); }, 1.0e-20f, 80.0f, true },
    };
    for (const auto& c : cases)
    {
        const auto a = sweep (c.f, c.reference, c.from, c.to, 1.0007f, c.bothSigns);
        EXPECT_LE (a.worstUlps, 1) << c.name;
        // Fewer than count / 10000 + 1 mismatches are allowed. A sweep of 150000 inputs, for
        // example, permits at most 15.
        EXPECT_LT (a.mismatches, a.count / 10000 + 1) << c.name << ": " << a.mismatches << " of " << a.count;

        for (const auto v : nonFiniteAndZeroInputs)
            EXPECT_TRUE (sameResult (c.f (v), (float) c.reference ((double) v))) << c.name << " (" << v << ") gives " << c.f (v);
    }

    // The double-precision kernels under them as well.
    for (const auto v : nonFiniteAndZeroInputs)
    {
        const auto x = (double) v;
        EXPECT_TRUE (sameResult (mv::fastmath::exp (x), std::exp (x))) << "exp (" << x << ") gives " << mv::fastmath::exp (x);
        EXPECT_TRUE (sameResult (mv::fastmath::log (x), std::log (x))) << "log (" << x << ") gives " << mv::fastmath::log (x);
    }
}

TEST (FastMath, ExactValuesAndLimits)
{
    using namespace mv::fastmath;
    EXPECT_EQ (tanh (0.0f), 0.0f);
    // In float, 9.1 already saturates to exactly 1, while 9.0 still gives a value below 1.
    EXPECT_EQ (tanh (9.1f), 1.0f);
    EXPECT_EQ (tanh (-1.0e30f), -1.0f);
    EXPECT_LT (tanh (9.0f), 1.0f); // float still tells tanh (9) from 1
    for (const auto x : { 1.0e-6f, 0.3f, 1.7f, 5.0f })
        EXPECT_EQ (tanh (-x), -tanh (x));
    EXPECT_EQ (log10 (1.0f), 0.0f);
    EXPECT_EQ (log10 (100.0f), 2.0f);
    EXPECT_EQ (log10 (1.0e-3f), std::log10 (1.0e-3f));
    // Subnormal inputs must still be within one ulp of the rounded reference.
    for (const auto subnormal : { 1.0e-45f, 3.0e-42f, 1.0e-39f })
        EXPECT_LE (ulpDistance (log10 (subnormal), (float) std::log10 ((double) subnormal)), 1);
    EXPECT_EQ (pow10 (0.0f), 1.0f);
    EXPECT_EQ (pow10 (1.0f), 10.0f);
    EXPECT_EQ (exp (0.0f), 1.0f);
    // Large negative inputs must underflow to exactly 0, and large positive ones must overflow to
    // infinity.
    EXPECT_EQ (exp (-1.0e30f), 0.0f);
    EXPECT_TRUE (std::isinf (exp (1.0e30f)));
    EXPECT_TRUE (std::isnan (exp (std::nanf (""))));
}
