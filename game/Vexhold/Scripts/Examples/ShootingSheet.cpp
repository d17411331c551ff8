/*
 * Turns hits into a timed tilt: a hit only sets the flag and timer, and the frame step eases the
 * weight and rotates the sheet.
 */
#include "Vexhold/Scripts/Examples/ShootingSheet.h"

#include <algorithm>

#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/Weapons/Projectile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::ShootingSheet)

namespace Quenra::Vexhold {

void ShootingSheet::OnCreate() {
    defaultRotation = GetTransform()->LocalRotation();
}

void ShootingSheet::OnHit(const HitInfo* hitInfo) {
    // Comes before the projectile checks, so a hit without a projectile still counts.
    Enable();
    const Projectile* projectile = hitInfo != nullptr ? hitInfo->projectile.Get() : nullptr;
    if (projectile == nullptr || !projectile->isLocallyMine()) return;
    UIManager* hud = UIManager::Instance();
    if (Hitmarker* marker = hud != nullptr ? hud->GetHitmarker() : nullptr)
        marker->Enable(false, true, marker->maxSize);
}

void ShootingSheet::Enable() {
    downed = true;
    timer = resetDelay;
}

void ShootingSheet::OnFrame() {
    const float dt = Engine::Time::Delta();
    // With smoothness 20, a 0.1 s frame gives 2, capped to 1 so the weight lands on its target
    // without overshooting.
    const float step = std::min(dt * smoothness, 1.0f);
    if (downed && timer > 0.0f) {
        timer -= dt;
        ratio = Engine::Mathf::Lerp(ratio, 1.0f, step);
    } else {
        downed = false;
        ratio = Engine::Mathf::Lerp(ratio, 0.0f, step);
    }
    // Starts from the stored rest rotation each frame, so tilts never accumulate.
    GetTransform()->SetLocalRotation(defaultRotation * Engine::Quaternion::Euler(rotation * ratio));
}

}  // namespace Quenra::Vexhold
