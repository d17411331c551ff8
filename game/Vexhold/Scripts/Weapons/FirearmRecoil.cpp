// Firearm: recoil of the gun model and of the camera, the spray patterns that spread shots and size the
// crosshair, and the ejection of cartridge cases.

#include <algorithm>

#include "Vexhold/Scripts/CallbackFunctions/MathUtilities.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Other/ExtensionMethods.h"
#include "Vexhold/Scripts/Weapons/FPSMotion.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "Vexhold/Scripts/Weapons/SprayPattern.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Instantiate.h"

namespace Quenra::Vexhold {

namespace {

// Uniform in -a..a.
float R(float a) {
    return Engine::Random::Range(-a, a);
}

}  // namespace

// ---- Recoil ----------------------------------------------------------------------------------------

void Firearm::ApplyRecoil() {
    // Kicks add up here, and OnPhysicsStep moves the model towards them and bleeds them off, so
    // shots that come faster than the decay stack.
    if (preset == nullptr || !preset->useRecoil) return;
    const FirearmAttachmentsManager* attachments = attachmentsManager.Get();
    // Scales only the static part of the kick. The random part keeps its full range: a static x of
    // 1.0, a visual factor of 0.5 and a position range of 0.2 give a kick between 0.3 and 0.7.
    // Without an attachments manager the factor is 1.
    const float visual = attachments != nullptr ? attachments->visualRecoil() : 1.0f;
    const ItemInput* input = GetItemInput();
    const bool hip = input != nullptr && !input->aimInput;
    if (hip) {
        const Engine::Vector3& p = preset->recoilPosition;
        const Engine::Vector3& r = preset->recoilRotation;
        currentRecoilPosition +=
            preset->staticRecoilPosition * visual + Engine::Vector3(R(p.x), R(p.y), R(p.z));
        // The first rotation component kicks by its full value every shot.
        currentRecoilRotation += preset->staticRecoilRotation * visual + Engine::Vector3(r.x, R(r.y), R(r.z));
    } else {
        const Engine::Vector3& p = preset->recoilPositionAim;
        const Engine::Vector3& r = preset->recoilRotationAim;
        currentRecoilPosition +=
            preset->staticRecoilPositionAim * visual + Engine::Vector3(R(p.x), R(p.y), R(p.z));
        // Unlike the hip branch, the third component gets no random part here, so it moves by its
        // static value alone.
        currentRecoilRotation +=
            preset->staticRecoilRotationAim * visual + Engine::Vector3(r.x, R(r.y), 0.0f);
    }
    const CharacterManager* hub = characterManager.Get();
    if (CameraManager* camera = hub != nullptr ? hub->cameraManager.Get() : nullptr) {
        // The camera uses the attachments' recoil factor, which is separate from the visual one,
        // so an attachment can steady the view without changing how the model moves.
        const float camRecoil = attachments != nullptr ? attachments->recoil() : 1.0f;
        camera->ApplyRecoil(preset->verticalRecoil * camRecoil, preset->horizontalRecoil * camRecoil,
                            preset->cameraRecoil * camRecoil, input != nullptr && input->aimInput);
    }
}

// Recoil runs in two stages. The accumulated kick decays towards zero, and the model chases that
// shrinking target at the preset's roughness. The decay comes before the preset check, so a
// leftover kick fades even without a preset.
void Firearm::OnPhysicsStep() {
    const float dt = Engine::Time::Delta();
    // At a step of 0.02 s the decay is 0.7, so 30% of a kick is left after one step and 9% after
    // two. The cap makes any step of 1/35 s or longer clear the kick completely instead of
    // overshooting past zero.
    const float decay = std::min(dt * 35.0f, 1.0f);
    currentRecoilRotation = Engine::Vector3::Lerp(currentRecoilRotation, Engine::Vector3::Zero(), decay);
    currentRecoilPosition = Engine::Vector3::Lerp(currentRecoilPosition, Engine::Vector3::Zero(), decay);
    if (preset == nullptr) return;
    if (Engine::Transform* model = recoilTranform.Get(); model != nullptr && preset->useRecoil) {
        // The target is an offset from the default position, so the model settles back there once
        // the kick has decayed.
        model->SetLocalPosition(Engine::Vector3::Slerp(model->LocalPosition(),
                                                       defaultRecoilPosition + currentRecoilPosition,
                                                       preset->recoilPositionRoughness * dt));
        recoilRotationOutput = Engine::Vector3::Slerp(recoilRotationOutput, currentRecoilRotation,
                                                      preset->recoilRotationRoughness * dt);
        // The local rotation is overwritten from the smoothed angles, so the model's rest pose is
        // zero rotation and any other local rotation set on this transform is lost.
        model->SetLocalRotation(Engine::Quaternion::Euler(recoilRotationOutput));
    }
    // Equipping is a no-op while a live source exists; it restores the players after a disable.
    if (preset->reloadAudio != nullptr) reloadAudio.Equip(Owner(), preset->reloadAudio);
    if (preset->reloadEmptyAudio != nullptr) reloadEmptyAudio.Equip(Owner(), preset->reloadEmptyAudio);
    if (preset->fireTail != nullptr) fireTailAudio.UpdatePitch();
    if (preset->reloadAudio != nullptr) reloadAudio.UpdatePitch();
    if (preset->reloadEmptyAudio != nullptr) reloadEmptyAudio.UpdatePitch();
}

// ---- Spread ----------------------------------------------------------------------------------------

void Firearm::ChooseSprayPatterns() {
    // Needs a preset, which is not checked here. Afterwards both patterns are set, which
    // UpdateSpray requires before it does anything. A fallback belongs to this gun alone and is
    // not written back to the preset, while a preset's pattern is shared with its other holders.
    sprayPattern = preset->sprayPattern;
    if (sprayPattern == nullptr) {
        sprayPattern = std::make_shared<SprayPattern>();
        Engine::Log::Warning(
            preset->Name +
            " doesn't have spray pattern firearm will use an instance but it's recommended to "
            "use custom pattern");
    }
    aimSprayPattern = preset->aimSprayPattern;
    if (aimSprayPattern == nullptr) {
        aimSprayPattern = std::make_shared<SprayPattern>();
        Engine::Log::Warning(
            preset->Name +
            " doesn't have aim spray pattern firearm will use an instance but it's recommended "
            "to use custom pattern");
    }
}

Engine::Vector3 Firearm::GetSpread(const Engine::Vector3& direction) const {
    const ItemInput* input = GetItemInput();
    // Shots switch between the patterns at once with the aim input, whereas UpdateSpray blends by
    // ADSAmount.
    const bool aimed = GetMotion() != nullptr && input != nullptr && input->aimInput;
    const SprayPattern* pattern = aimed ? aimSprayPattern.get() : sprayPattern.get();
    if (pattern == nullptr) return direction;
    return pattern->GetPattern(this, direction);
}

void Firearm::UpdateSpray() {
    if (sprayPattern == nullptr || aimSprayPattern == nullptr) return;
    const FPSMotion* motion = GetMotion();
    const float hipAmount = sprayPattern->GetAmount(this);
    // While firing, the spray jumps to the full hip amount, even when aimed, and eases back only
    // after firing ends.
    if (motion == nullptr || IsFiring) {
        currentSpray = hipAmount;
        return;
    }
    // The attachment spread multiplier is already inside GetAmount; the blend multiplies by it again.
    const FirearmAttachmentsManager* attachments = attachmentsManager.Get();
    const float s = attachments != nullptr ? attachments->spread() : 1.0f;
    const float hip = 0.5f * hipAmount;
    const float aim = aimSprayPattern->GetAmount(this);
    // The resting hip spray is half the hip amount. With a hip amount of 4, an aim amount of 1 and
    // s at 1, the target is 2 from the hip, 1.5 halfway and 1 fully aimed, against 4 while firing.
    const float target = (hip + (aim - hip) * Engine::Mathf::Clamp01(motion->ADSAmount)) * s;
    currentSpray = Engine::Mathf::Lerp(currentSpray, target, std::min(Engine::Time::Delta() * 10.0f, 1.0f));
}

// ---- Cases -----------------------------------------------------------------------------------------

void Firearm::ThrowCasing() {
    if (preset == nullptr || preset->casing == nullptr) return;
    const Engine::Transform* port = casingEjectionPort.Get();
    if (port == nullptr) return;
    Engine::SceneObject* copy =
        Engine::Instantiate(preset->casing, port->Position(), port->Rotation(), casingsParent.Get());
    if (copy == nullptr) return;
    Engine::Vector3 base;
    const Inventory* inventory = GetInventory();
    const CharacterManager* hub = inventory != nullptr ? inventory->GetCharacterManager() : nullptr;
    if (hub != nullptr) {
        if (const Engine::CapsuleMover* mover = hub->Owner()->GetComponent<Engine::CapsuleMover>()) {
            base = mover->Velocity();
        }
    }
    if (Engine::Rigidbody* body = copy->GetComponent<Engine::Rigidbody>()) {
        const Engine::Vector3 axis = ExtensionMethods::GetDirection(GetTransform(), preset->casingDirection);
        // The case inherits the carrier's velocity, so it does not trail behind a moving shooter.
        // VelocityChange ignores mass: an ejectionVelocity of 5 adds 3 to 5 along the axis
        // whatever the case weighs.
        body->AddForce(base + axis * (preset->ejectionVelocity * Engine::Random::Range(0.6f, 1.0f)),
                       Engine::ForceMode::VelocityChange);
    }
    const float spin = preset->casingRotationFactor;
    // Turns the case once to vary its starting pose; it adds no angular velocity.
    copy->GetTransform()->Rotate(Engine::Vector3(R(spin), R(spin), R(spin)));
    Engine::Destroy(copy, 5.0f);
    // Reached only when a case was spawned, so a gun without a casing or an ejection port never
    // plays this effect here.
    if (Engine::ParticleSystem* effect = rechargingVFX.Get()) effect->Play();
}

}  // namespace Quenra::Vexhold
