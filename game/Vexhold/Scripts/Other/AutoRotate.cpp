/*
 * Turns the object each frame by an angle built from the chosen axes and the frame time.
 */
#include "Vexhold/Scripts/Other/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::AutoRotate)

namespace Quenra::Vexhold {

void AutoRotate::OnFrame() {
    const Engine::Vector3 v{x ? rotateSpeed : 0.0f, y ? rotateSpeed : 0.0f, z ? rotateSpeed : 0.0f};
    // With rotateSpeed 10, only x chosen and a 0.02 s frame: 10 * (10 * 0.02) = 2 degrees about x.
    GetTransform()->Rotate(v * (rotateSpeed * Engine::Time::Delta()));
}

}  // namespace Quenra::Vexhold
