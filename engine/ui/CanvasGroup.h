#pragma once
// A canvas group: settings applied to the whole subtree of its object. Alpha multiplies down the tree
// (and through nested groups); a group that does not block raycasts lets pointers pass through its
// graphics to whatever lies behind; a non-interactable group makes every selectable below it ignore
// input. A group with ignoreParentGroups stops the groups above it from applying. Only enabled groups on
// active objects count. Alpha never affects hit-testing.

#include "engine/core/Component.h"

namespace Engine {

class SceneObject;

class CanvasGroup final : public Component {
public:
    CanvasGroup() { SkipFrameCalls(); }

    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // The product of the alphas of the groups on `object` and above it.
    static float EffectiveAlpha(const SceneObject* object);
    // False when some group on `object` or above it is not interactable.
    static bool GroupsAllowInteraction(const SceneObject* object);
    // False when some group on `object` or above it does not block raycasts.
    static bool GroupsBlockRaycasts(const SceneObject* object);

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
