/*
 * Sets the child's parent to null once, on creation; an empty reference leaves everything as it
 * was.
 */
#include "_Project/Scripts/Actors/Unchild.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Unchild)

namespace Morvent {

void Unchild::OnCreate() {
    Engine::Transform* target = child.Get();
    if (target == nullptr) return;
    target->Owner()->SetParent(nullptr, true);
}

}  // namespace Morvent
