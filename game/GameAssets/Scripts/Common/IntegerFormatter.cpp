#include "GameAssets/Scripts/Common/IntegerFormatter.h"

#include <cstdint>

namespace Morvent {

namespace {

// `hundredths` / 100 written as "0.##": at most two decimals, trailing zeros and a bare point dropped.
std::string WriteHundredths(std::int64_t hundredths) {
    const std::int64_t whole = hundredths / 100;
    const std::int64_t fraction = hundredths % 100;
    std::string text = std::to_string(whole);
    if (fraction == 0) return text;
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    return text;
}

}  // namespace

std::string IntegerFormatter::FormatToShort(int value) {
    if (value < 1000) return std::to_string(value);

    const std::int64_t v = value;
    std::int64_t unit = 1000;
    const char* suffix = "<size=85%>K</size>";
    if (v >= 1000000000) {
        unit = 1000000000;
        suffix = "<size=85%>B</size>";
    } else if (v >= 1000000) {
        unit = 1000000;
        suffix = "<size=85%>M</size>";
    }

    // Cut toward zero in whole hundredths, tenths or units of `unit`, by integer division only, so no
    // binary fraction can round a digit up (1150 is 1.15 K, not 1.14 or 1.2).
    std::int64_t hundredths = 0;
    if (v < 10 * unit) {
        hundredths = v / (unit / 100);
    } else if (v < 100 * unit) {
        hundredths = v / (unit / 10) * 10;
    } else {
        hundredths = v / unit * 100;
    }
    return WriteHundredths(hundredths) + suffix;
}

}  // namespace Morvent
