#pragma once
// An authored list of calls: entries of (target object, component type, operation name, optional constant
// argument), called in list order through the operations registered by name. An empty or marked target is
// skipped; an unknown operation logs an error once per entry.
//
//     "onPressed": {"calls": [{"target": 4, "component": "Door", "operation": "Open"}]}

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/OperationArgument.h"
#include "engine/core/SceneObject.h"

namespace Engine {

enum class CallArgumentKind { None = 0, Int = 1, Float = 2, Bool = 3, Text = 4 };

struct AuthoredCall {
    Ref<SceneObject> target;
    std::string component;  // simple type name; empty: the first component that has the operation
    std::string operation;
    CallArgumentKind argumentKind = CallArgumentKind::None;
    int intArgument = 0;
    float floatArgument = 0;
    bool boolArgument = false;
    std::string textArgument;
    bool reported = false;  // not saved: the unknown-operation error is logged once

    OperationArgument Argument() const;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("component", component);
        v("operation", operation);
        v("argumentKind", argumentKind);
        v("intArgument", intArgument);
        v("floatArgument", floatArgument);
        v("boolArgument", boolArgument);
        v("textArgument", textArgument);
    }
};

class CallbackList {
public:
    // Calls every entry in order. Deterministic; runs synchronously.
    void Invoke();
    void Add(AuthoredCall call) { calls.push_back(std::move(call)); }
    bool Empty() const { return calls.empty(); }
    const std::vector<AuthoredCall>& Calls() const { return calls; }

    template <class V>
    void Fields(V& v) {
        v("calls", calls);
    }

private:
    std::vector<AuthoredCall> calls;
};

}  // namespace Engine
