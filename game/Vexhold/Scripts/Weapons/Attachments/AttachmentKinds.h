#pragma once
// The kind components of attachments: what a selected attachment of that kind pushes into its gun.

#include <memory>
#include <vector>

#include "Vexhold/Scripts/Audio/AudioProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace Quenra::Vexhold {

class AttachmentSight : public Engine::Component {
public:
    // One aim pose of the sight; several presets are cycled with the sight-mode switch.
    struct SightPreset {
        template <class V>
        void Fields(V& v) {
            v("fieldOfView", fieldOfView);
            v("weaponFieldOfView", weaponFieldOfView);
            v("aimDownSightSpeed", aimDownSightSpeed);
            v("position", position);
            v("rotation", rotation);
            v("leanOffset", leanOffset);
        }
        float fieldOfView = 50.0f;        // main camera while aiming, degrees
        float weaponFieldOfView = 40.0f;  // weapon camera while aiming, degrees
        float aimDownSightSpeed = 5.0f;
        Engine::Vector3 position;  // aim offset
        Engine::Vector3 rotation;  // aim rotation, degrees
        Engine::Vector3 leanOffset;
    };

    AttachmentSight() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("presets", presets);
        v("index", index);
    }

    std::vector<SightPreset> presets;
    int index = 0;  // the preset in use
};

class AttachmentMuzzle : public Engine::Component {
public:
    AttachmentMuzzle() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("fireSFX", fireSFX);
        v("muzzleEffects", muzzleEffects);
    }

    std::shared_ptr<AudioProfile> fireSFX;  // none leaves the gun without a shot sound
    std::vector<Engine::Ref<Engine::ParticleSystem>> muzzleEffects;  // replace the gun's own
};

class AttachmentMagazine : public Engine::Component {
public:
    AttachmentMagazine() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("capacity", capacity);
    }

    int capacity = 30;
};

class AttachmentStock : public Engine::Component {
public:
    AttachmentStock() { SkipFrameCalls(); }
};

}  // namespace Quenra::Vexhold
