/*
 * Parses command-line numbers with strtod behind two filters, the allowed characters and leads,
 * which also serves on its own where a unit may follow.
 */
#include "tools/common/Numbers.h"

#include <cmath>
#include <cstdlib>

std::optional<double> numbers::exact (const juce::String& text)
{
    const auto t = text.trim();

    // strtod alone would also take "nan", "inf" and hexadecimal numbers.
    if (t.isEmpty() || ! t.containsOnly ("0123456789+-.eE") || ! leads (t))
        return std::nullopt;

    const auto utf8 = t.toStdString();
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);

    // "1-2" passes the filters, but strtod stops after the 1; "1e400" overflows to infinity. Both
    // give nothing.
    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

bool numbers::leads (const juce::String& text)
{
    auto t = text.trimStart();

    if (t.startsWithChar ('-') || t.startsWithChar ('+'))
        t = t.substring (1);

    if (t.startsWithChar ('.'))
        t = t.substring (1);

    // For an empty text or a lone sign, t[0] is the terminating null, so the answer is false.
    return juce::CharacterFunctions::isDigit (t[0]);
}
