#pragma once
// Framework menus: a Menu is a page that fades its group in while open and out while closed (a critically
// damped smoothing over fadeTime); a MenusManager opens one page at a time by name and
// opens defaultMenu before its first frame.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Quenra::Vexhold {

class Menu : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("fadeTime", fadeTime);
    }

    void Open() { isOpened = true; }
    void Close() { isOpened = false; }
    bool IsOpened() const { return isOpened; }
    float Alpha() const;

    // Authored.
    std::string Name = "Menu";
    float fadeTime = 0.05f;  // seconds

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Runtime.
    bool isOpened = false;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float fadeVelocity = 0.0f;
};

class MenusManager : public Engine::Component {
public:
    MenusManager() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("defaultMenu", defaultMenu);
        v("menus", menus);
    }

    // The first menu of that name, or nullptr.
    Menu* GetMenu(const std::string& name) const;
    // Closes every menu and opens that one; an unknown name logs a warning and changes nothing.
    void Open(const std::string& name);
    void Close(const std::string& name);
    void OpenAll();
    void CloseAll();

protected:
    void OnCreate() override;

private:
    // Authored.
    std::string defaultMenu = "Start";
    std::vector<Engine::Ref<Menu>> menus;
};

}  // namespace Quenra::Vexhold
