#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace testsupport
{
/** Lag (in samples, within +-range) at which b best matches a, by cross-correlation. */
inline int bestLag (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel, int range)
{
    int best = 0;
    double bestScore = -1.0e300;
    for (int lag = -range; lag <= range; ++lag)
    {
        double score = 0.0;
        for (int i = range; i < a.getNumSamples() - range; ++i)
            score += (double) a.getSample (channel, i) * b.getSample (channel, i + lag);
        if (score > bestScore)
        {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}
} // namespace testsupport
