#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"

#include <cmath>
#include <limits>

namespace Morvent::Matchmaking {

namespace {

// The value in hundredths, rounded half away from zero; saturates far outside any fragment count.
long long Hundredths(float value) {
    const double scaled = static_cast<double>(value) * 100.0;
    if (!(std::fabs(scaled) < 1e17)) return 0;
    return std::llround(scaled);
}

// "0.0#": the whole part, a point, then one decimal, or two when the second is not zero.
std::string FormatOneOrTwoDecimals(float value) {
    const long long hundredths = Hundredths(value);
    const unsigned long long magnitude = hundredths < 0 ? 0ull - static_cast<unsigned long long>(hundredths)
                                                        : static_cast<unsigned long long>(hundredths);
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100) + ".";
    const unsigned long long decimals = magnitude % 100;
    text += std::to_string(decimals / 10);
    if (decimals % 10 != 0) text += std::to_string(decimals % 10);
    return text;
}

}  // namespace

void MatchMemberInfo::AddFragments(float value) {
    Fragments += value;
    FragmentsChanged.Invoke();
}

void MatchMemberInfo::SpendFragments(float value) {
    Fragments -= value;
    FragmentsChanged.Invoke();
}

void MatchMemberInfo::AddMoney(int value) {
    Money += value;
    MoneyChanged.Invoke();
}

std::string MatchMemberInfo::FragmentsToString() const {
    const std::string text = FormatOneOrTwoDecimals(Fragments);
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point + 1 == text.size()) return text;
    return text.substr(0, point) + "<color=#AAAAAA>" + "." + "<size=75%>" + text.substr(point + 1) +
           "</size>";
}

}  // namespace Morvent::Matchmaking
