#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Single-precision transcendental functions for the per-sample path, evaluated in double
// precision to about 1e-12 and rounded once, so the results are as accurate as the C library's
// float versions (they match the correctly rounded value in all but rare cases) while staying inline.
// Library calls for tanh, log10, pow and exp dominated the per-sample cost of the chain.

namespace mv::fastmath
{

/** e^y in double, relative error below 1e-12 for y in [-708, 709]; clamped outside, apart from
    the library's results for -inf (0), +inf and NaN. */
inline double exp (double y)
{
    if (! (y >= -708.0 && y <= 709.0)) // one well-predicted test keeps the rare cases off the hot path
    {
        if (std::isnan (y))
            return y;
        if (std::isinf (y))
            return y > 0.0 ? y : 0.0;
        y = y < 0.0 ? -708.0 : 709.0;
    }

    // y = k ln2 + r with |r| <= ln2 / 2; the rounding uses the 1.5 * 2^52 trick.
    constexpr double invLn2 = 1.4426950408889634;
    constexpr double ln2Hi = 6.93147180369123816490e-01;
    constexpr double ln2Lo = 1.90821492927058770002e-10;
    constexpr double shifter = 6755399441055744.0;
    const auto kd = (y * invLn2 + shifter) - shifter;
    const auto r = (y - kd * ln2Hi) - kd * ln2Lo;

    // Taylor series to degree 10 (truncation below 3e-13 for |r| <= 0.347), evaluated as even and
    // odd halves in r^2 so that the two dependency chains run side by side.
    const auto r2 = r * r;
    auto even = 1.0 / 3628800.0;
    even = even * r2 + 1.0 / 40320.0;
    even = even * r2 + 1.0 / 720.0;
    even = even * r2 + 1.0 / 24.0;
    even = even * r2 + 0.5;
    even = even * r2 + 1.0;
    auto odd = 1.0 / 362880.0;
    odd = odd * r2 + 1.0 / 5040.0;
    odd = odd * r2 + 1.0 / 120.0;
    odd = odd * r2 + 1.0 / 6.0;
    odd = odd * r2 + 1.0;
    const auto p = even + r * odd;

    // kd lies in [-1022, 1023]: build 2^k directly.
    const auto bits = (uint64_t) ((int64_t) kd + 1023) << 52;
    double scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    return p * scale;
}

/** Natural logarithm in double, relative error below 2e-12; zero, negatives, +inf and NaN give
    the library's results. */
inline double log (double x)
{
    uint64_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    auto exponent = (int) (bits >> 52); // with the sign bit, so negatives land above 0x7ff
    if (exponent == 0 || exponent >= 0x7ff) // one range test keeps the rare cases off the hot path
    {
        if ((bits << 1) == 0) // +0 or -0
            return -std::numeric_limits<double>::infinity();
        if (! (x > 0.0)) // negative or NaN
            return std::numeric_limits<double>::quiet_NaN();
        if (std::isinf (x))
            return x;

        // Subnormal: scale into the normal range first.
        x *= 18014398509481984.0; // 2^54
        std::memcpy (&bits, &x, sizeof (bits));
        exponent = (int) ((bits >> 52) & 0x7ff) - 54;
    }
    exponent -= 1023;

    // Mantissa in [sqrt(1/2), sqrt(2)) so that the series below converges fast.
    bits = (bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL;
    double m;
    std::memcpy (&m, &bits, sizeof (m));
    if (m > 1.4142135623730951)
    {
        m *= 0.5;
        ++exponent;
    }

    // log m = 2 atanh (s) with s = (m - 1) / (m + 1), |s| <= 0.1716.
    const auto s = (m - 1.0) / (m + 1.0);
    const auto s2 = s * s;
    // Terms to s^13: the first one left out is below 2e-12 relative.
    auto p = 1.0 / 13.0;
    p = p * s2 + 1.0 / 11.0;
    p = p * s2 + 1.0 / 9.0;
    p = p * s2 + 1.0 / 7.0;
    p = p * s2 + 1.0 / 5.0;
    p = p * s2 + 1.0 / 3.0;
    p = p * s2 + 1.0;
    return (double) exponent * 0.6931471805599453 + 2.0 * s * p;
}

/** tanh for single precision; exactly odd (-0 included), and +-1 from |x| >= 9.1 (where float rounds to 1). */
inline float tanh (float x)
{
    const auto a = std::abs ((double) x);
    double t;
    if (a < 0.125)
    {
        // Series to a^11 (the next term is below 1e-13 relative): (e - 1) / (e + 1) would lose
        // too many digits to cancellation this close to zero.
        const auto a2 = a * a;
        auto p = -1382.0 / 155925.0;
        p = p * a2 + 62.0 / 2835.0;
        p = p * a2 - 17.0 / 315.0;
        p = p * a2 + 2.0 / 15.0;
        p = p * a2 - 1.0 / 3.0;
        t = a + a * (a2 * p);
    }
    else if (a >= 9.1)
        t = 1.0;
    else
    {
        const auto e = fastmath::exp (2.0 * a);
        t = (e - 1.0) / (e + 1.0);
    }
    return std::copysign ((float) t, x);
}

/** log10 for single precision; zero, negatives, +inf and NaN give the library's results. */
inline float log10 (float x)
{
    return (float) (fastmath::log ((double) x) * 0.43429448190325176);
}

/** 10^y for single precision. */
inline float pow10 (float y)
{
    return (float) fastmath::exp ((double) y * 2.302585092994046);
}

/** e^y for single precision. */
inline float exp (float y)
{
    return (float) fastmath::exp ((double) y);
}

} // namespace mv::fastmath
