/*
 * Records positions of a target transform and uses the offset from the first to the last to place
 * the target under a new anchor object. Each recording or swap refreshes the offset, which both
 * anchor operations then read. MakeAnchor saves the target's parent, order and position, so Undo
 * can take back the latest anchor, one step only.
 */
#include "DevTools/MyTools/SimpleRememberTr.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(SimpleRememberTr)

void SimpleRememberTr::RememberPos() {
    Engine::Transform* target = m_target.Get();
    if (target == nullptr) return;
    // The offset is a plain difference of entries, so it is meaningful only if the first and last
    // were recorded in the same space, local or world.
    Remember(m_isLocalPos ? target->LocalPosition() : target->Position());
}

void SimpleRememberTr::RememberLocalPos() {
    Engine::Transform* target = m_target.Get();
    if (target == nullptr) return;
    Remember(target->LocalPosition());
}

void SimpleRememberTr::SwapStartAndEnd() {
    if (m_target.Get() == nullptr || m_rememberedPositions.empty()) return;
    // Swapping reverses the offset: entries 0 and 2 give +2 before and -2 after. A single entry
    // keeps offset 0.
    std::swap(m_rememberedPositions.front(), m_rememberedPositions.back());
    UpdateOffset();
}

void SimpleRememberTr::Clear() {
    if (m_target.Get() == nullptr) return;
    m_rememberedPositions.clear();
}

void SimpleRememberTr::CreateAnchorGO() {
    Engine::Transform* target = m_target.Get();
    if (target == nullptr) return;
    Engine::SceneObject* anchor = MakeAnchor(target->Position());
    target->Owner()->SetParent(anchor, true);
    // The anchor takes the target's place and the target moves back by the offset. Without
    // rotation or scale, a target at 5 with offset 2 ends at 3 under an anchor at 5;
    // CreateAnchorAtEndPosGO instead puts the anchor at 3 and leaves the target at 5.
    target->SetLocalPosition(-m_offsetByEnd);
}

void SimpleRememberTr::CreateAnchorAtEndPosGO() {
    Engine::Transform* target = m_target.Get();
    if (target == nullptr) return;
    Engine::SceneObject* anchor = MakeAnchor(target->Position() - m_offsetByEnd);
    target->Owner()->SetParent(anchor, true);
}

void SimpleRememberTr::Undo() {
    Engine::Transform* target = m_target.Get();
    if (target == nullptr || !m_isCanUndo) return;
    Engine::Transform* oldParent = m_oldParent.Get();
    // The target leaves the anchor before the anchor is destroyed, or it would be destroyed with
    // it. The sibling index follows the parent because it counts within that parent.
    target->Owner()->SetParent(oldParent != nullptr ? oldParent->Owner() : nullptr, true);
    target->Owner()->SetSiblingIndex(m_siblingId);
    target->SetPosition(m_oldPos);
    if (Engine::SceneObject* anchor = m_lastAnchor.Get()) Engine::Destroy(anchor);
    m_lastAnchor.Reset();
    m_isCanUndo = false;
}

void SimpleRememberTr::Remember(const Engine::Vector3& position) {
    m_rememberedPositions.push_back(position);
    UpdateOffset();
}

void SimpleRememberTr::UpdateOffset() {
    m_offsetByEnd = m_rememberedPositions.back() - m_rememberedPositions.front();
}

Engine::SceneObject* SimpleRememberTr::MakeAnchor(const Engine::Vector3& position) {
    Engine::Transform* target = m_target.Get();
    Engine::SceneObject* targetObject = target->Owner();
    Engine::SceneObject* parent = targetObject->Parent();
    // This state must be saved before the callers move the target under the anchor. An empty
    // parent stands for the scene root.
    m_oldParent = Engine::Ref<Engine::Transform>(parent != nullptr ? parent->GetTransform() : nullptr);
    m_siblingId = targetObject->SiblingIndex();
    m_oldPos = target->Position();
    m_isCanUndo = true;

    Engine::SceneObject* anchor = Engine::SceneObject::Create(targetObject->Name() + "Anchor", parent);
    anchor->SetSiblingIndex(m_siblingId);
    anchor->GetTransform()->SetPosition(position);
    m_lastAnchor = Engine::Ref<Engine::SceneObject>(anchor);
    return anchor;
}
