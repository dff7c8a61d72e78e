/*
 * Checks that the engine's number-to-text functions match juce::var and juce::String formatting
 * under the classic locale. It also checks that storing a tree's numbers as text keeps the tree's
 * XML unchanged when the global locale uses a decimal comma. sampleNumbers feeds the first test;
 * the second compares against XML written before the comma locale is installed.
 */
#include <gtest/gtest.h>

#include "engine/NumberText.h"
#include "support/CommaDecimalLocale.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
/** Doubles of every magnitude the stored-number rules tell apart, whole and fractional, both signs,
    floats widened (as parameter and slot values are) and the non-finite ones. */
std::vector<double> sampleNumbers()
{
    std::vector<double> values { 0.0, -0.0, 1.0, -4.5, 15000.0, 9500.0, 0.54, 0.33f, -2.7f, 100.0, 1.0e6, 999999.5,
                                 1.0e-5, 1.0e-5 * 1.0000001, 9.99999e-6, 0.1, 0.01, 0.001, 0.0001, 12345.678,
                                 1.0e300, -1.0e-300, 3.0e38, std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() };

    // The fixed seed gives the same set on every run: 25 exponents times 40 draws times 3 forms,
    // plus 26 listed values, make 3026 numbers.
    juce::Random random (20261216);
    for (int exponent = -12; exponent <= 12; ++exponent)
        for (int i = 0; i < 40; ++i)
        {
            const auto value = (random.nextDouble() * 2.0 - 1.0) * std::pow (10.0, exponent);
            values.push_back (value);
            values.push_back ((double) (float) value);
            values.push_back (std::round (value));
        }

    return values;
}
} // namespace

TEST (NumberText, MatchesJuceUnderTheClassicLocale)
{
    // The global locale is set to classic here and restored at the end. The checks use EXPECT
    // rather than ASSERT, so a failure still reaches the restore.
    const auto previous = std::locale::global (std::locale::classic());

    for (const auto value : sampleNumbers())
    {
        EXPECT_EQ (mv::storedNumberText (value), juce::var (value).toString()) << value;
        // juce::String cuts a fixed-point text at 48 characters; no number shown comes near that.
        for (const auto decimals : { 0, 1, 2 })
        {
            if (decimals > 0 && std::abs (value) >= 1.0e30)
                continue;
            EXPECT_EQ (mv::numberText (value, decimals), juce::String (value, decimals)) << value << " " << decimals;
        }
    }

    std::locale::global (previous);
}

TEST (NumberText, TreeWritesTheSameXmlUnderADecimalCommaLocale)
{
    juce::ValueTree tree ("Root");
    tree.setProperty ("fraction", -4.5, nullptr);
    tree.setProperty ("count", 3, nullptr);
    tree.setProperty ("name", "a,b", nullptr);
    juce::ValueTree child ("Child");
    child.setProperty ("frequency", 15000.0, nullptr);
    child.setProperty ("tiny", 1.5e-7, nullptr);
    child.setProperty ("flag", true, nullptr);
    tree.appendChild (child, nullptr);

    const auto classicXml = tree.createXml()->toString();

    const testsupport::ScopedCommaDecimalLocale commaDecimal;
    // Confirms that the comma locale really changes juce's output, since otherwise the equality
    // below would pass without testing anything.
    ASSERT_NE (tree.createXml()->toString(), classicXml) << "the global locale must reach juce::var for this test to mean anything";

    // Works on a copy, so the original tree is left as it was. The int, double and nested child
    // properties must keep their types and values.
    auto copy = tree.createCopy();
    mv::storeNumbersAsText (copy);
    EXPECT_EQ (copy.createXml()->toString(), classicXml);
    EXPECT_TRUE (copy["count"].isInt());
    EXPECT_DOUBLE_EQ ((double) copy.getChild (0)["frequency"], 15000.0);
    EXPECT_DOUBLE_EQ ((double) copy["fraction"], -4.5);
}
