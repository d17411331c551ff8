#pragma once
// The receiver of a gun model's animation events: scripted reload steps, case ejection, the thrown
// magazine and camera shakes. Before its first frame it finds its firearm: the first on its own object or
// its ancestors, else the first on its own object or its descendants.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class Firearm;

class WeaponEvents : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("weapon", weapon);
        v("cameraShakeMultipler", cameraShakeMultipler);
        v("cameraShakeRoughness", cameraShakeRoughness);
        v("cameraShakeFadeOutTime", cameraShakeFadeOutTime);
        v("magThrowPoint", magThrowPoint);
        v("Mag", Mag);
        v("MagThrown", MagThrown);
    }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Reload", &WeaponEvents::Reload);
        t.Add("ThrowShell", &WeaponEvents::ThrowShell);
        t.Add("ThrowMag", &WeaponEvents::ThrowMag);
        t.Add("ShakeCameras", &WeaponEvents::ShakeCameras);
    }

    // One scripted reload step of `amount` rounds.
    void Reload(int amount);
    void ThrowShell();
    // Creates the thrown magazine once per reload.
    void ThrowMag();
    void ShakeCameras(float amount);

    // Authored.
    Engine::Ref<Firearm> weapon;  // found before the first frame
    float cameraShakeMultipler = 0.5f;
    float cameraShakeRoughness = 5.0f;
    float cameraShakeFadeOutTime = 0.2f;  // seconds
    Engine::Ref<Engine::Transform> magThrowPoint;
    std::shared_ptr<Engine::ObjectTemplate> Mag;
    // Runtime: a magazine has been thrown during the current reload (cleared by every reload request).
    bool MagThrown = false;

protected:
    void OnFirstFrame() override;
};

}  // namespace Quenra::Vexhold
