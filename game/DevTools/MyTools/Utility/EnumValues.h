#pragma once
// The declared values of a scoped enumeration, found at compile time from the compiler's signature text
// of a function templated on each candidate value (a named value prints as its name, any other as a cast
// such as "(E)5"). Candidates are the values from -128 to 255 that the underlying type can hold, so
// enumerators outside that range are not found.

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Outside every namespace, like the type-name signature helper, so the signature text is not shortened.
template <auto V>
constexpr std::string_view ClientEnumValueSignature() {
    return __PRETTY_FUNCTION__;
}

namespace Client::DevTools::MyTools {

namespace EnumValuesDetail {

// Whether the signature names the value: "V = E::A" (named) and not "V = (E)5".
constexpr bool IsNamed(std::string_view signature) {
    constexpr std::string_view marker = "V = ";
    const std::size_t at = signature.find(marker);
    if (at == std::string_view::npos) return false;
    const std::size_t next = at + marker.size();
    return next < signature.size() && signature[next] != '(' &&
           !(signature[next] >= '0' && signature[next] <= '9');
}

inline constexpr int kLowest = -128;
inline constexpr int kHighest = 255;

template <class E>
constexpr bool Holds(int value) {
    using U = std::underlying_type_t<E>;
    return value >= static_cast<long long>(std::numeric_limits<U>::min()) &&
           value <= static_cast<long long>(std::numeric_limits<U>::max());
}

template <class E, int Value>
constexpr bool IsDeclared() {
    if constexpr (Holds<E>(Value)) {
        return IsNamed(ClientEnumValueSignature<static_cast<E>(Value)>());
    } else {
        return false;
    }
}

template <class E, int... Offsets>
constexpr std::array<bool, sizeof...(Offsets)> DeclaredFlags(std::integer_sequence<int, Offsets...>) {
    return {IsDeclared<E, kLowest + Offsets>()...};
}

}  // namespace EnumValuesDetail

// The declared values of E in ascending value order.
template <class E>
std::vector<E> EnumValues() {
    static_assert(std::is_enum_v<E> && !std::is_convertible_v<E, std::underlying_type_t<E>>,
                  "EnumValues needs a scoped enumeration (enum class).");
    constexpr auto flags = EnumValuesDetail::DeclaredFlags<E>(
        std::make_integer_sequence<int, EnumValuesDetail::kHighest - EnumValuesDetail::kLowest + 1>{});
    std::vector<E> values;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) values.push_back(static_cast<E>(EnumValuesDetail::kLowest + static_cast<int>(i)));
    }
    return values;
}

}  // namespace Client::DevTools::MyTools
