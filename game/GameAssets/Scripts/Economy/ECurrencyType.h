#pragma once
// The currencies of the game, stored as their integer values. Every balance, price and reward in play
// uses Hard; Soft is declared and never paid or spent.

#include <cstdint>

namespace Morvent::Economy {

enum class ECurrencyType : std::int32_t {
    Soft = 0,
    Hard = 1,
};

}  // namespace Morvent::Economy
