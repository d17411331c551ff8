/*
 * Picks names by random index. The lookup is unchecked, so it relies on Range leaving out its
 * upper bound, the list size.
 */
#include "DevTools/MyTools/Utility/Names.h"

#include "engine/math/Random.h"

namespace Client::DevTools::MyTools {

std::string_view BotNames::GetRandom() {
    return names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names.size())))];
}

std::string_view Names::GetRandom() {
    return names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace Client::DevTools::MyTools
