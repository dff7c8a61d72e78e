#pragma once

#include <locale>
#include <string>

namespace testsupport
{
/** Makes the process's global C++ locale one with a decimal comma and '.' between groups of three digits,
    as a host or another plug-in in the same process may do, for as long as it lives. Built from a facet,
    so it needs no locale installed on the machine. */
class ScopedCommaDecimalLocale
{
public:
    ScopedCommaDecimalLocale() : previous (std::locale::global (std::locale (std::locale::classic(), new CommaDecimal))) {}
    ~ScopedCommaDecimalLocale() { std::locale::global (previous); }

    ScopedCommaDecimalLocale (const ScopedCommaDecimalLocale&) = delete;
    ScopedCommaDecimalLocale& operator= (const ScopedCommaDecimalLocale&) = delete;

private:
    struct CommaDecimal : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale previous;
};
} // namespace testsupport
