#pragma once
// The loading screen that covers the display while the content scene changes. It is always moved above
// every other screen, and it takes touches from the start of its show animation, so nothing behind it
// can be tapped while it appears.
//
// Show(parameters): the base show, then the title background is hidden; with parameters of its own type
// whose OverrideSettings is true the preview shows Background, the title label shows Title and the title
// background is shown again; otherwise the title label's object is hidden and the preview keeps the
// template's picture. Parameters of another type, or none, count as none.

#include <memory>
#include <string>

#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Morvent::UI::Screens {

class LoadingScreenUI : public ScreenUI {
public:
    struct Parameters : ScreenParameters {
        Parameters() = default;
        Parameters(std::string title, std::shared_ptr<Engine::Sprite> background)
            : OverrideSettings(true), Title(std::move(title)), Background(std::move(background)) {}

        bool OverrideSettings = false;               // true: Title over Background; false: the default look
        std::string Title;                           // the map's title on a map launch
        std::shared_ptr<Engine::Sprite> Background;  // the map's preview picture on a map launch
    };

    bool BringToFront() const override { return true; }
    void Show(ScreenParametersPtr parameters) override;

    // The parameters it was shown with, or nullptr.
    const std::shared_ptr<const Parameters>& ShownParameters() const { return parameters; }
    Engine::Image* Preview() const { return preview.Get(); }
    Engine::Text* TitleText() const { return titleText.Get(); }
    Engine::SceneObject* TitleBackground() const { return titleBackground.Get(); }

    template <class V>
    void Fields(V& v) {
        v("preview", preview);
        v("titleText", titleText);
        v("titleBackground", titleBackground);
    }

private:
    // Authored.
    Engine::Ref<Engine::Image> preview;                // shows the background picture
    Engine::Ref<Engine::Text> titleText;               // the title
    Engine::Ref<Engine::SceneObject> titleBackground;  // the band behind the title

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
};

}  // namespace Morvent::UI::Screens
