#pragma once

#include <algorithm>
#include <cmath>

namespace mv
{

/** The block's meter figures, gathered in locals of the audio thread and published once. */
struct MeterAccumulator
{
    float inputPeakLeft = 0.0f;
    float inputPeakRight = 0.0f;
    float outputPeakLeft = 0.0f;
    float outputPeakRight = 0.0f;
    double sumL2 = 0.0;
    double sumR2 = 0.0;
    double sumLR = 0.0;

    void addInput (float left, float right)
    {
        inputPeakLeft = std::max (std::abs (left), inputPeakLeft);
        inputPeakRight = std::max (std::abs (right), inputPeakRight);
    }

    /** right is the second output channel, or the first again for a one-channel buffer. */
    void addOutput (float left, float right)
    {
        outputPeakLeft = std::max (std::abs (left), outputPeakLeft);
        outputPeakRight = std::max (std::abs (right), outputPeakRight);
        sumL2 += (double) left * (double) left;
        sumR2 += (double) right * (double) right;
        sumLR += (double) left * (double) right;
    }

    void resetOutput()
    {
        outputPeakLeft = outputPeakRight = 0.0f;
        sumL2 = sumR2 = sumLR = 0.0;
    }

    /** Correlation of the two output channels; 0 for one channel or when either is silent. */
    float correlation (bool stereo) const
    {
        if (! stereo || sumL2 <= 1e-12 || sumR2 <= 1e-12)
            return 0.0f;
        return (float) std::clamp (sumLR / std::sqrt (sumL2 * sumR2), -1.0, 1.0);
    }
};

} // namespace mv
