#pragma once

// Small per-sample building blocks of the signal chain. Filter and envelope memories are double
// precision; audio samples stay single precision and are widened where they enter a filter.

namespace mv
{

struct OnePole
{
    double state = 0.0;
    double coefficient = 0.0;
};

/** Transposed direct form II section; the default is the identity. */
struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
};

struct FirstOrderAllpass
{
    double coefficient = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

} // namespace mv
