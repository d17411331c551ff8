/*
 * Runs authored calls by looking up a component on each target at call time, then passing it the
 * operation name and the entry's constant argument. Nothing found is cached, so components added
 * or removed between calls are taken into account.
 */
#include "engine/core/CallbackList.h"

#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"

namespace Engine {

OperationArgument AuthoredCall::Argument() const {
    switch (argumentKind) {
        case CallArgumentKind::Int:
            return intArgument;
        case CallArgumentKind::Float:
            return floatArgument;
        case CallArgumentKind::Bool:
            return boolArgument;
        case CallArgumentKind::Text:
            return textArgument;
        case CallArgumentKind::None:
            break;
    }
    // None, or a number outside the enum, passes an empty argument.
    return std::monostate{};
}

// Returns the first unmarked component that matches the type name, simple or full, and has the
// operation. With an empty name and "Open", a component without "Open" is passed over for a later
// one that has it.
static Component* FindReceiver(SceneObject& object, const AuthoredCall& call) {
    for (const auto& c : object.Components()) {
        if (c->IsMarked()) continue;
        const ComponentType* type = TypeRegistry::Of(*c);
        if (!type) continue;
        if (!call.component.empty() && type->simpleName != call.component &&
            type->fullName != call.component) {
            continue;
        }
        if (type->operations.find(call.operation) != type->operations.end()) return c.get();
    }
    return nullptr;
}

void CallbackList::Invoke() {
    // By index: a call may add entries (they run in this pass) but never invalidates the loop.
    for (size_t i = 0; i < calls.size(); ++i) {
        SceneObject* target = calls[i].target.Get();
        // Tested just before each call, since an earlier entry may have marked this target.
        if (!target || target->IsMarked()) continue;
        Component* receiver = FindReceiver(*target, calls[i]);
        if (!receiver) {
            if (!calls[i].reported) {
                // Never reset here, so later failures of this entry stay silent.
                calls[i].reported = true;
                Log::Error("Authored call '" + calls[i].operation + "' finds no " +
                           (calls[i].component.empty() ? std::string("component") : calls[i].component) +
                           " with that operation on '" + target->Name() + "'.");
            }
            continue;
        }
        receiver->CallOperation(calls[i].operation, calls[i].Argument());
    }
}

}  // namespace Engine
