#pragma once
// The two kinds of map pickup.

namespace Morvent::Pickables {

enum class EPickableType { Fragment = 0, Money = 1 };

}  // namespace Morvent::Pickables
