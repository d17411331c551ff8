/*
 * Stores the group settings and answers what they add up to for a given object. The three static
 * queries share one upward walk, ForEachGroup, and differ in how they combine groups and when they
 * stop. Nothing is cached, so a changed setting shows in the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::CanvasGroup)

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    // NaN is the one value unequal to itself; it becomes 0 here, so alpha stays within 0..1.
    const float clamped = value == value ? Mathf::Clamp01(value) : 0.0f;
    if (clamped == alpha) return;
    VisualChanges::Note();
    alpha = clamped;
}

void CanvasGroup::SetInteractable(bool value) {
    VisualChanges::Note();
    interactable = value;
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    VisualChanges::Note();
    if (blocksRaycasts == value) return;
    blocksRaycasts = value;
    UiSystem::NotifyOrderChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    VisualChanges::Note();
    ignoreParentGroups = value;
    UiSystem::NotifyOrderChanged();
}

void CanvasGroup::OnEnable() {
    UiSystem::Get().AddGroup(this);
}

void CanvasGroup::OnDisable() {
    if (World* w = World::Current()) {
        if (UiSystem* ui = w->FindSystem<UiSystem>()) ui->RemoveGroup(this);
    }
}

namespace {
// Calls f(group) for each enabled group from `object` upward until one ignores its parents or f returns
// false.
template <class F>
void ForEachGroup(const SceneObject* object, F&& f) {
    for (const SceneObject* o = object; o; o = o->Parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!f(*g)) return;
            // The walk ends only after the whole object is done, so other enabled groups beside
            // the ignoring one still apply.
            if (g->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25; if the lower one ignores its parents, the result is
        // 0.5.
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject* object) {
    bool allow = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // The first group that refuses ends the walk, so its false is what gets returned.
        allow = g.Interactable();
        return allow;
    });
    return allow;
}

bool CanvasGroup::GroupsBlockRaycasts(const SceneObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.BlocksRaycasts();
        return blocks;
    });
    return blocks;
}

}  // namespace Engine
