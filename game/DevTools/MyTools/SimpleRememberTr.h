#pragma once
// An authoring tool that re-pivots an object: it remembers positions of its target (say the start and
// end of an animated move), then puts the target under a new anchor object so that the move happens
// around the anchor, and can undo that once. Every operation does nothing without a target.
//
// - RememberPos: appends the target's world position (local with m_isLocalPos); m_offsetByEnd = last
//   remembered position - first. RememberLocalPos: the same with the local position always.
// - SwapStartAndEnd: swaps the first and last remembered positions. Clear: forgets them (the offset
//   stays).
// - CreateAnchorGO: a new object "<target name>Anchor" at the target's world position, under the
//   target's parent at the target's place among its siblings; the target moves under it at local
//   position -m_offsetByEnd.
// - CreateAnchorAtEndPosGO: the anchor at the target's world position - m_offsetByEnd; the target keeps
//   its world position.
// - Undo: after an anchor operation, the target goes back to its old parent, place among siblings and
//   world position, and the anchor is destroyed (at the end of the frame). One undo per operation.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class SimpleRememberTr : public Engine::Component {
public:
    SimpleRememberTr() { SkipFrameCalls(); }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("RememberPos", &SimpleRememberTr::RememberPos);
        t.Add("RememberLocalPos", &SimpleRememberTr::RememberLocalPos);
        t.Add("SwapStartAndEnd", &SimpleRememberTr::SwapStartAndEnd);
        t.Add("Clear", &SimpleRememberTr::Clear);
        t.Add("CreateAnchorGO", &SimpleRememberTr::CreateAnchorGO);
        t.Add("CreateAnchorAtEndPosGO", &SimpleRememberTr::CreateAnchorAtEndPosGO);
        t.Add("Undo", &SimpleRememberTr::Undo);
    }

    void RememberPos();
    void RememberLocalPos();
    void SwapStartAndEnd();
    void Clear();
    void CreateAnchorGO();
    void CreateAnchorAtEndPosGO();
    void Undo();

    template <class V>
    void Fields(V& v) {
        v("m_isLocalPos", m_isLocalPos);
        v("m_target", m_target);
        v("m_rememberedPositions", m_rememberedPositions);
        v("m_offsetByEnd", m_offsetByEnd);
        v("m_oldParent", m_oldParent);
        v("m_oldPos", m_oldPos);
        v("m_siblingId", m_siblingId);
        v("m_isCanUndo", m_isCanUndo);
        v("m_lastAnchor", m_lastAnchor);
    }

    // Authored.
    bool m_isLocalPos = false;
    Engine::Ref<Engine::Transform> m_target;
    std::vector<Engine::Vector3> m_rememberedPositions;
    Engine::Vector3 m_offsetByEnd;  // last remembered position - first
    // Undo state of the last anchor operation.
    Engine::Ref<Engine::Transform> m_oldParent;
    Engine::Vector3 m_oldPos;  // world position
    int m_siblingId = 0;
    bool m_isCanUndo = false;
    Engine::Ref<Engine::SceneObject> m_lastAnchor;

private:
    void Remember(const Engine::Vector3& position);
    void UpdateOffset();
    // Saves the undo state and makes the anchor at `position` beside the target; returns it.
    Engine::SceneObject* MakeAnchor(const Engine::Vector3& position);
};
