/*
 * Sets one channel's filter coefficients for the block from the sample rate and the block values:
 * one-pole corners for the bass, mud and focus detectors, a clarity corner taken from the block,
 * and peaking sections for the air band and the three fixed focus bands.
 */
#include "engine/ToneChain.h"

namespace mv
{

namespace
{
    // Every fixed corner goes through limitToNyquistMargin before its coefficient is computed.
    void setOnePole (OnePole& f, double frequency, double fs)
    {
        f.coefficient = onePoleCoefficient (limitToNyquistMargin (frequency, fs), fs);
    }

    // The focus sections' fixed gains: -2.4, -2.0 and +1.8 dB as amplitudes 10^(gainDb/40).
    const double focus320Amplitude = std::pow (10.0, -0.06);
    const double focus800Amplitude = std::pow (10.0, -0.05);
    const double focus2100Amplitude = std::pow (10.0, 0.045);
} // namespace

void computeChannelCoefficients (ChannelState& s, const BlockValues& v, double fs)
{
    setOnePole (s.lowPass150, 150.0, fs);
    setOnePole (s.lowPass55, 55.0, fs);
    setOnePole (s.mudLowPass180, 180.0, fs);
    setOnePole (s.mudLowPass650, 650.0, fs);

    // Below 5 Hz the clarity corner is held at 5 Hz (0 gives 5) and skips the Nyquist limit. Only
    // larger values are limited.
    const auto clarityCorner = v.clarityCorner < 5.0 ? 5.0 : limitToNyquistMargin (v.clarityCorner, fs);
    s.clarityLowPass.coefficient = onePoleCoefficient (clarityCorner, fs);

    setOnePole (s.focusLowPass180, 180.0, fs);
    setOnePole (s.focusLowPass400, 400.0, fs);
    setOnePole (s.focusLowPass600, 600.0, fs);
    setOnePole (s.focusLowPass1100, 1100.0, fs);

    // The air corner gets the same treatment with a 10 Hz floor.
    const auto airFrequency = v.airFrequency < 10.0 ? 10.0 : limitToNyquistMargin (v.airFrequency, fs);
    designPeakingSection (s.airPeak, airFrequency, fs, 0.72, v.airSectionAmplitude);
    // The focus sections' Q values are fixed here; only the air section's gain comes from the
    // block.
    designPeakingSection (s.focusPeak320, limitToNyquistMargin (320.0, fs), fs, 0.82, focus320Amplitude);
    designPeakingSection (s.focusPeak800, limitToNyquistMargin (800.0, fs), fs, 0.88, focus800Amplitude);
    designPeakingSection (s.focusPeak2100, limitToNyquistMargin (2100.0, fs), fs, 0.62, focus2100Amplitude);
}

} // namespace mv
