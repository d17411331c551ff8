#include "engine/core/ComponentCast.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Engine {

std::uint32_t ComponentKind::Identify(const Component& component, const std::type_info& type) {
    // The offset of the Component part from the start of the whole object (dynamic_cast to void is a
    // vtable read): with the dynamic type it tells which Component part of which class this is.
    const std::ptrdiff_t offset = reinterpret_cast<const char*>(&component) -
                                  static_cast<const char*>(dynamic_cast<const void*>(&component));
    // Never destroyed, like the tables of adjustments.
    static auto& kinds = *new std::map<std::pair<const std::type_info*, std::ptrdiff_t>, std::uint32_t>;
    const std::uint32_t kind =
        kinds.try_emplace({&type, offset}, static_cast<std::uint32_t>(kinds.size())).first->second;
    component.kindType = &type;
    component.kindIndex = kind;
    return kind;
}

void ComponentKind::Grow(std::ptrdiff_t*& table, std::uint32_t& count, std::uint32_t kind) {
    const std::uint32_t grown = std::max(kind + 1, count * 2);
    auto* bigger = new std::ptrdiff_t[grown];
    std::copy(table, table + count, bigger);
    std::fill(bigger + count, bigger + grown, kUnknown);
    delete[] table;
    table = bigger;
    count = grown;
}

}  // namespace Engine
