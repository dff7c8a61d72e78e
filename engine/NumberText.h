#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace mv
{
/** juce::String's number constructors format through the process-wide C++ locale, which a host or another
    plug-in in the same process may have set to one with a decimal comma or digit grouping. These give the
    same texts as the classic locale does, whatever the global locale is. */

/** As juce::String (value, decimalPlaces): fixed-point with that many decimals, or the stream's default
    form (six significant digits) when decimalPlaces is 0 or less. */
juce::String numberText (double value, int decimalPlaces = 0);

/** As a juce::var holding the double writes it into XML: the shortest text JUCE would store for it. */
juce::String storedNumberText (double value);

/** Replaces every double property of the tree and its descendants by its stored text, so the tree's XML
    has the same bytes as under the classic locale. Reading the text back gives the same double. */
void storeNumbersAsText (juce::ValueTree& tree);
} // namespace mv
