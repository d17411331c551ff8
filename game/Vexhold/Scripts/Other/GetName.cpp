/*
 * Fills empty references once, then copies the target's name every frame, so a renamed object
 * shows its new name without an event.
 */
#include "Vexhold/Scripts/Other/GetName.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::GetName)

namespace Quenra::Vexhold {

void GetName::OnFirstFrame() {
    // An authored target is kept; with no parent either, it stays null and OnFrame leaves the
    // labels alone.
    if (target.Get() == nullptr && Owner()->Parent() != nullptr)
        target = Engine::Ref<Engine::Transform>(Owner()->Parent()->GetTransform());
    Engine::Text* own = Owner()->GetComponent<Engine::Text>();
    if (text.Get() == nullptr) text = Engine::Ref<Engine::Text>(own);
    if (legecyText.Get() == nullptr) legecyText = Engine::Ref<Engine::Text>(own);
}

void GetName::OnFrame() {
    const Engine::Transform* shown = target.Get();
    if (shown == nullptr) return;
    for (Engine::Text* label : {text.Get(), legecyText.Get()}) {
        if (label != nullptr) label->SetText(shown->Owner()->Name());
    }
}

}  // namespace Quenra::Vexhold
