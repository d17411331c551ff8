#pragma once
// The flying-coins effect: seven copies of a currency indicator's icon burst out around a start point and
// fly into the icon. Nothing in the game starts it yet; Instance() is the animator created last.
//
//   CurrencyAnimator::Instance()->Animate(ECurrencyType::Hard, {x, y}, true);
//
// The target is the last CurrencyIndicator of that currency under the UIController, in hierarchy order;
// without one, Animate does nothing. Each image moves by a random offset within 150 UI units over 0.45 s,
// then to the icon over 0.5 s, and is destroyed; one image starts every 0.065 s of game time.

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Morvent::UI {

class CurrencyIndicator;

class CurrencyAnimator : public Engine::Component {
public:
    static constexpr float SpawnRadius = 150.0f;            // UI units
    static constexpr float SpawnAnimationDuration = 0.45f;  // seconds
    static constexpr float SpawnInterval = 0.065f;          // seconds between images
    static constexpr float MoveAnimationDuration = 0.5f;    // seconds
    static constexpr int ImagesCount = 7;

    CurrencyAnimator() { SkipFrameCalls(); }

    // The animator created last; nullptr once it is gone.
    static CurrencyAnimator* Instance() { return instance.Get(); }

    // `startPosition`: the X and Y of a world position, in the space of the icons' world positions.
    void Animate(Economy::ECurrencyType currency, Engine::Vector2 startPosition, bool playSound);

    template <class V>
    void Fields(V& v) {
        v("animationSound", animationSound);
    }

    // Authored.
    Audio::AudioID animationSound;

protected:
    void OnCreate() override;

private:
    Engine::Routine Fly(Engine::Ref<CurrencyIndicator> target, Engine::Vector2 startPosition);

    static inline Engine::Ref<CurrencyAnimator> instance;
};

}  // namespace Morvent::UI
