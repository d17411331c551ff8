#pragma once
// Type names taken from the compiler at compile time, without run-time type information: the full name
// with namespaces ("Morvent::GeneralParameters") for log lines, and the simple name ("GeneralParameters")
// that resource paths are built from ("Parameters/GeneralParameters").

#include <string_view>

// The compiler's signature text of this function names T. It lies outside every namespace because
// compilers shorten names relative to the namespace of the function they describe.
//   GCC:   "... MorventTypeSignature() [with T = Morvent::GeneralParameters; std::string_view = ...]"
//   Clang: "... MorventTypeSignature() [T = Morvent::GeneralParameters]"
template <class T>
constexpr std::string_view MorventTypeSignature() {
    return __PRETTY_FUNCTION__;
}

namespace Morvent {

namespace TypeNameDetail {

// Cuts the type out of a signature text of MorventTypeSignature.
constexpr std::string_view Extract(std::string_view signature) {
    constexpr std::string_view marker = "T = ";
    const std::size_t start = signature.find(marker);
    if (start == std::string_view::npos) return signature;
    std::string_view rest = signature.substr(start + marker.size());
    // The type ends at the first ';' or ']' outside angle brackets.
    int depth = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && (c == ';' || c == ']')) return rest.substr(0, i);
    }
    return rest;
}

}  // namespace TypeNameDetail

template <class T>
constexpr std::string_view FullTypeName() {
    return TypeNameDetail::Extract(MorventTypeSignature<T>());
}

// The full name without its namespaces; template arguments are kept as written.
template <class T>
constexpr std::string_view SimpleTypeName() {
    constexpr std::string_view full = FullTypeName<T>();
    const std::size_t angle = full.find('<');
    const std::string_view head = full.substr(0, angle);
    const std::size_t colons = head.rfind("::");
    return colons == std::string_view::npos ? full : full.substr(colons + 2);
}

}  // namespace Morvent
