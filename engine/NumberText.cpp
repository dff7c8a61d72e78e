#include "engine/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace mv
{
namespace
{
    // std::to_chars never looks at a locale; its fixed, scientific and general forms are those of the
    // C library's %f, %e and %g in the "C" locale, which is what the classic stream locale writes.
    std::string classicChars (double value, std::chars_format format, int precision)
    {
        std::array<char, 400> buffer {}; // room for the longest fixed text of a double with 40 decimals
        const auto result = std::to_chars (buffer.data(), buffer.data() + buffer.size(), value, format,
                                           juce::jlimit (0, 40, precision));
        if (result.ec != std::errc())
            return {};

        return { buffer.data(), result.ptr };
    }

    /** Drops the fraction's trailing zeros (keeping one digit after the point), and the exponent's plus
        sign and leading zeros (the whole exponent when it is zero), as JUCE does for stored doubles. */
    std::string shortened (const std::string& text)
    {
        const auto exponentAt = text.find_first_of ("eE");
        auto mantissa = text.substr (0, exponentAt);

        if (const auto point = mantissa.find ('.'); point != std::string::npos)
            mantissa.erase (std::max (mantissa.find_last_not_of ('0') + 1, point + 2));

        if (exponentAt == std::string::npos)
            return mantissa;

        auto digits = text.substr (exponentAt + 1);
        const auto negative = ! digits.empty() && digits.front() == '-';
        digits.erase (0, digits.find_first_not_of ("+-"));
        digits.erase (0, digits.find_first_not_of ('0'));

        if (digits.empty())
            return mantissa;

        return mantissa + text[exponentAt] + (negative ? "-" : "") + digits;
    }

    /** The number of decimals JUCE writes for a stored double that is not a whole number, by magnitude. */
    int storedDecimals (double magnitude)
    {
        if (magnitude < 1.0)
        {
            if (magnitude >= 1.0e-1) return 16;
            if (magnitude >= 1.0e-2) return 17;
            if (magnitude >= 1.0e-3) return 18;
            if (magnitude >= 1.0e-4) return 19;
            return 20;
        }

        if (magnitude < 1.0e1) return 15;
        if (magnitude < 1.0e2) return 14;
        if (magnitude < 1.0e3) return 13;
        if (magnitude < 1.0e4) return 12;
        if (magnitude < 1.0e5) return 11;
        return 10;
    }
} // namespace

juce::String numberText (double value, int decimalPlaces)
{
    if (decimalPlaces > 0)
        return classicChars (value, std::chars_format::fixed, decimalPlaces);

    return classicChars (value, std::chars_format::general, 6);
}

juce::String storedNumberText (double value)
{
    if (! std::isfinite (value))
        return classicChars (value, std::chars_format::general, 6);

    const auto magnitude = std::abs (value);

    if (magnitude >= 1.0e6 || magnitude <= 1.0e-5)
        return shortened (classicChars (value, std::chars_format::scientific, 15));

    if (juce::exactlyEqual (std::trunc (value), value))
        return classicChars (value, std::chars_format::fixed, 1);

    return shortened (classicChars (value, std::chars_format::fixed, storedDecimals (magnitude)));
}

void storeNumbersAsText (juce::ValueTree& tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        if (const auto value = tree.getProperty (name); value.isDouble())
            tree.setProperty (name, storedNumberText ((double) value), nullptr);
    }

    for (auto child : tree)
        storeNumbersAsText (child);
}
} // namespace mv
