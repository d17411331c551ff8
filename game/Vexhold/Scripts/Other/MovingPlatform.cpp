/*
 * Places the object each frame at a start position captured once plus a sine offset, so rounding
 * errors do not build up.
 */
#include "Vexhold/Scripts/Other/MovingPlatform.h"

#include "Vexhold/Scripts/Examples/ShootingSheet.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::MovingPlatform)

namespace Quenra::Vexhold {

void MovingPlatform::OnFirstFrame() {
    defaultPosition = GetTransform()->Position();
    shootingSheet = Engine::Ref<ShootingSheet>(Owner()->GetComponentInChildren<ShootingSheet>());
}

void MovingPlatform::OnFrame() {
    // Returning before the write holds the last position.
    if (const ShootingSheet* sheet = shootingSheet.Get(); sheet != nullptr && sheet->Downed()) return;
    // Half the distance is the amplitude: 4 swings from -2 to 2. The chosen axes share one wave,
    // so two of them give a diagonal.
    const float wave = distance * 0.5f * Engine::Mathf::Sin(Engine::Time::Now() * speed);
    if (x) position.x = wave;
    if (y) position.y = wave;
    if (z) position.z = wave;
    GetTransform()->SetPosition(defaultPosition + position);
}

}  // namespace Quenra::Vexhold
