/*
 * Places a health bar over a moving body and decides its visibility anew in each late frame. Init
 * binds the bar to a side, a target and a name, SetValue moves the slider, and OnLateFrame
 * projects the target through the cached camera. Hiding goes through the canvas group's alpha
 * alone, so the object stays active and its own late-frame call can bring the bar back.
 */
#include "GameAssets/Scripts/UI/HealthHUD.h"

#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ray.h"

ENGINE_COMPONENT(Morvent::UI::HealthHUD)

namespace Morvent::UI {

using Matchmaking::EMatchMemberTeam;

void HealthHUD::Init(EMatchMemberTeam newTeam, Engine::Transform* newTarget, const std::string& name) {
    team = newTeam;
    target = Engine::Ref<Engine::Transform>(newTarget);
    displayName = name;
    const bool team1 = team == EMatchMemberTeam::Team1;
    const bool team2 = team == EMatchMemberTeam::Team2;
    if (Engine::Image* fill = fillImage.Get()) {
        if (team1) fill->SetSprite(playerSprite);
        if (team2) fill->SetSprite(enemySprite);
    }
    // Names are shown as typed, never read as markup.
    for (auto [label, shown] :
         {std::pair{team1NameText.Get(), team1}, std::pair{team2NameText.Get(), team2}}) {
        // Both labels take the same steps, so a later Init with the other side swaps which one is
        // visible.
        if (label == nullptr) continue;
        label->Owner()->SetActive(shown);
        label->SetRichText(false);
        label->SetText(name);
    }
}

void HealthHUD::SetValue(float newValue) {
    // Kept beside the slider so that Value() still has an answer when no slider is set.
    value = newValue;
    if (Engine::Slider* bar = slider.Get()) bar->SetValue(newValue);
}

void HealthHUD::SetAlpha(float alpha) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

void HealthHUD::OnLateFrame() {
    Engine::Transform* followed = target.Get();
    if (followed == nullptr) return;
    if (!camera.IsAlive()) camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    Engine::Camera* view = camera.Get();
    if (view == nullptr) return;
    if (!view->Owner()->IsActiveInTree()) {
        SetAlpha(0.0f);
        return;
    }
    // Shown first and hidden again by the checks below, so without a general configuration the
    // wall test is skipped and the bar stays visible.
    SetAlpha(1.0f);
    const Engine::Vector3 point = followed->Position();
    const Engine::Vector3 screen = view->WorldToScreenPoint(point);
    GetTransform()->SetPosition(screen);
    if (screen.z < 0.0f) {
        SetAlpha(0.0f);
        return;
    }
    const GeneralParameters* general = Global::GeneralParameters();
    if (general == nullptr) return;
    const Engine::Ray ray = view->ScreenPointToRay(screen);
    // The ray ends near the target, so a wall well behind the body does not hide the bar: with the
    // body 10 units away, a wall at 15 is out of reach.
    const float distance = Engine::Vector3::Distance(view->GetTransform()->Position(), point);
    if (Engine::Physics::Raycast(ray.origin, ray.direction, distance, general->WallsLayer())) SetAlpha(0.0f);
}

}  // namespace Morvent::UI
