#pragma once
// Two static lists of given names (the same 152 names in both). Nothing in the game reads them: the match
// roster takes its bot names from its own configuration.

#include <array>
#include <string_view>

#include "DevTools/MyTools/Utility/GivenNames.h"

namespace Client::DevTools::MyTools {

class BotNames {
public:
    BotNames() = delete;
    static constexpr const std::array<std::string_view, 152>& names = kGivenNames;
    // One name of the list, uniformly, from the process-wide random source.
    static std::string_view GetRandom();
};

class Names {
public:
    Names() = delete;
    static constexpr const std::array<std::string_view, 152>& names = kGivenNames;
    static std::string_view GetRandom();
};

}  // namespace Client::DevTools::MyTools
