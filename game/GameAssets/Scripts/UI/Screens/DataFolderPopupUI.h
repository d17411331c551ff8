#pragma once
// The popup that tells the player, at start-up, that the data folder cannot be used and that the game
// goes on without saving. It stays in front of every other screen until one of its close buttons is
// tapped. The message names the folder and the fix; it is shown as plain text, since a path may hold
// characters the rich-text tags use.

#include <memory>
#include <string>

#include "GameAssets/Scripts/UI/PopupUI.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/Text.h"

namespace Morvent::UI::Screens {

class DataFolderPopupUI : public PopupUI {
public:
    struct Parameters : ScreenParameters {
        explicit Parameters(std::string message) : Message(std::move(message)) {}
        std::string Message;  // what is wrong with which folder, and the fix
    };

    bool BringToFront() const override { return true; }
    void Show(ScreenParametersPtr parameters) override;

    Engine::Text* MessageText() const { return messageText.Get(); }

    template <class V>
    void Fields(V& v) {
        PopupUI::Fields(v);
        v("messageText", messageText);
    }

private:
    // Authored.
    Engine::Ref<Engine::Text> messageText;
};

}  // namespace Morvent::UI::Screens
