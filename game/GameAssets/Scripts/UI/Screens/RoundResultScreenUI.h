#pragma once
// The outcome of one round, shown by the round controller for three seconds: the win look and sound when
// team 1 won the round, the lose look and sound otherwise (also when shown without parameters).

#include <memory>

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"

namespace Morvent::UI::Screens {

class RoundResultScreenUI : public ScreenUI {
public:
    struct Parameters : ScreenParameters {
        Parameters() = default;
        explicit Parameters(bool success) : Success(success) {}
        bool Success = false;  // true when team 1 won the round
    };

    void Show(ScreenParametersPtr parameters) override;

    Engine::SceneObject* WinState() const { return winState.Get(); }
    Engine::SceneObject* LoseState() const { return loseState.Get(); }

    template <class V>
    void Fields(V& v) {
        v("winState", winState);
        v("loseState", loseState);
        v("winSound", winSound);
        v("loseSound", loseSound);
    }

private:
    // Authored.
    Engine::Ref<Engine::SceneObject> winState;
    Engine::Ref<Engine::SceneObject> loseState;
    Audio::AudioID winSound;
    Audio::AudioID loseSound;

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
};

}  // namespace Morvent::UI::Screens
