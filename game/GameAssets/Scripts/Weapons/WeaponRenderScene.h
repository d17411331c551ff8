#pragma once
// The weapon preview scene: one model per weapon of the bank (entry i is the model of weapon id i + 1),
// of which the shown weapon's alone is active, and the unlock animation shown by the new-weapon reveal.

#include <vector>

#include "GameAssets/Scripts/UI/RenderScene/RenderScene.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Morvent::Weapons {

class WeaponRenderScene : public RenderScene {
public:
    // Shows the model of weapon `id` and hides the others; an id without a model hides them all.
    void SetWeapon(int id);
    // Shows the unlock animation object (its effects start when it becomes active).
    void AnimateUnlock();

    template <class V>
    void Fields(V& v) {
        RenderScene::Fields(v);
        v("weapons", weapons);
        v("animationObject", animationObject);
    }

    // Authored.
    std::vector<Engine::Ref<Engine::SceneObject>> weapons;  // entry i: the model of weapon id i + 1
    Engine::Ref<Engine::SceneObject> animationObject;       // hidden in the template
};

}  // namespace Morvent::Weapons
