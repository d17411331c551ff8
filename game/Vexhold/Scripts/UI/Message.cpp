/*
 * Builds a text list by cloning a hidden entry. The manager hides the template at creation; each
 * AddMessage copies it under the manager's own object, shows the copy and sets its label.
 */
#include "Vexhold/Scripts/UI/Message.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::UI::Message)
ENGINE_COMPONENT(Quenra::Vexhold::UI::MessageManager)

namespace Quenra::Vexhold::UI {

void Message::SetMessage(const std::string& content) {
    if (Engine::Text* label = text.Get()) label->SetText(content);
}

void MessageManager::OnCreate() {
    if (const Message* entry = message.Get()) entry->Owner()->SetActive(false);
}

Message* MessageManager::AddMessage(const std::string& content) {
    const Message* entry = message.Get();
    if (entry == nullptr) return nullptr;
    // Copying the scene entry carries over its authored look.
    Engine::SceneObject* copy = Engine::Instantiate(entry->Owner(), Owner());
    Message* added = copy != nullptr ? copy->GetComponent<Message>() : nullptr;
    if (added == nullptr) return nullptr;
    // The template is hidden, so its copy is activated explicitly.
    copy->SetActive(true);
    added->SetMessage(content);
    return added;
}

}  // namespace Quenra::Vexhold::UI
