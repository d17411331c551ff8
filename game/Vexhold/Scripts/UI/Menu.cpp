/*
 * Splits menu switching into a flag and a fade. The manager only flips the open flags of its
 * menus, and each menu moves its own group's alpha toward that flag every frame, so the outgoing
 * and incoming pages fade at the same time.
 */
#include "Vexhold/Scripts/UI/Menu.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::Menu)
ENGINE_COMPONENT(Quenra::Vexhold::MenusManager)

namespace Quenra::Vexhold {

void Menu::OnFirstFrame() {
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(Owner()->GetComponent<Engine::CanvasGroup>());
}

float Menu::Alpha() const {
    return canvasGroup.Get() != nullptr ? canvasGroup->Alpha() : 0.0f;
}

void Menu::OnFrame() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    const float target = isOpened ? 1.0f : 0.0f;
    // Settled pages stop here; the exact comparison lets the smoothing run until alpha equals the
    // target. fadeVelocity carries over between frames, so reversing a half-done fade continues
    // smoothly.
    if (group->Alpha() == target) return;
    group->SetAlpha(
        Engine::Mathf::SmoothDamp(group->Alpha(), target, fadeVelocity, fadeTime, Engine::Time::Delta()));
}

// Menus open in the manager's creation, so the default page is open before any menu's first frame.
void MenusManager::OnCreate() {
    Open(defaultMenu);
}

Menu* MenusManager::GetMenu(const std::string& name) const {
    for (const Engine::Ref<Menu>& menu : menus) {
        // Emptied references are skipped, here and in the loops below.
        if (menu.Get() != nullptr && menu->Name == name) return menu.Get();
    }
    return nullptr;
}

void MenusManager::Open(const std::string& name) {
    Menu* menu = GetMenu(name);
    if (menu == nullptr) {
        Engine::Log::Warning("Couldn't find menu named " + name + ".");
        return;
    }
    // The lookup comes first so an unknown name leaves the current page up. Reopening the current
    // page closes and opens it within one call, before any frame sees the flag, so it does not
    // flicker.
    CloseAll();
    menu->Open();
}

void MenusManager::Close(const std::string& name) {
    Menu* menu = GetMenu(name);
    if (menu == nullptr) {
        Engine::Log::Warning("Couldn't find menu named " + name + ".");
        return;
    }
    menu->Close();
}

void MenusManager::OpenAll() {
    for (const Engine::Ref<Menu>& menu : menus) {
        // Several pages can be open after this, until the next Open or CloseAll.
        if (menu.Get() != nullptr) menu->Open();
    }
}

void MenusManager::CloseAll() {
    for (const Engine::Ref<Menu>& menu : menus) {
        if (menu.Get() != nullptr) menu->Close();
    }
}

}  // namespace Quenra::Vexhold
