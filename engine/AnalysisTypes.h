#pragma once

#include <array>

namespace mv
{

enum AnalysisState : int
{
    idle = 0,
    listening = 1,
    resultsReady = 2,
    noUsableSignal = 3
};

/** The 13 suggested raw values, in the order of analysisTargetParameterIds. */
using AnalysisResults = std::array<float, 13>;

} // namespace mv
