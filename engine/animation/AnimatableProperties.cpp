/*
 * Keeps one shared list of the component properties that clips can drive. Registrations go in
 * through Add, and binding code finds them again with Match, which scans the list in registration
 * order.
 */
#include "engine/animation/AnimatableProperties.h"

#include "engine/core/TypeRegistry.h"

namespace Engine {

std::vector<AnimatableProperties::Entry>& AnimatableProperties::Table() {
    // Built on first use, so a registration made from a static initialiser in another source file
    // finds it ready.
    static std::vector<Entry> table;
    return table;
}

void AnimatableProperties::Add(Entry entry) {
    for (Entry& e : Table()) {
        if (e.typeName == entry.typeName && e.property == entry.property) {
            e = std::move(entry);
            return;
        }
    }
    Table().push_back(std::move(entry));
}

const AnimatableProperties::Entry* AnimatableProperties::Match(const Component& component,
                                                               std::string_view typeName,
                                                               std::string_view property) {
    const Entry* byOwnName = nullptr;
    bool ownNameChecked = false;
    bool ownNameMatches = false;
    for (const Entry& e : Table()) {
        if (e.property != property || !e.accepts(component)) continue;
        if (e.typeName == typeName) return &e;
        if (!ownNameChecked) {
            ownNameChecked = true;
            ownNameMatches = TypeRegistry::SimpleNameOf(component) == typeName;
        }
        // Only a fallback: a later entry registered under the asked name still wins.
        if (ownNameMatches && !byOwnName) byOwnName = &e;
    }
    return byOwnName;
}

}  // namespace Engine
