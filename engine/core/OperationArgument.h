#pragma once
// The optional argument of an operation called by name (delayed calls, animation events, authored callback
// lists): none, an integer, a float, a bool or a text.

#include <string>
#include <variant>

namespace Engine {

using OperationArgument = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace Engine
