#pragma once
// World pings of the framework: a Pinger casts a ray along its forward when its input action is
// performed and, on a hit within range, places a copy of its ping marker under its canvas, floating over
// the hit point (the marker's FloatingRect must use targetType Position), and plays the marker's sound
// once. Pings are kept; nothing removes them.

#include <memory>
#include <vector>

#include "Vexhold/Scripts/Audio/Audio.h"
#include "Vexhold/Scripts/Audio/AudioProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/Canvas.h"

namespace Quenra::Vexhold {

class Ping : public Engine::Component {
public:
    Ping() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("soundEffect", soundEffect);
    }

    std::shared_ptr<AudioProfile> soundEffect;
};

class Pinger : public Engine::Component {
public:
    Pinger() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("inputAction", inputAction);
        v("pingableLayers", pingableLayers);
        v("ping", ping);
        v("canvas", canvas);
        v("range", range);
        v("pingLifetime", pingLifetime);
        v("maxPings", maxPings);
    }

    // The ray and, on a hit, the new ping.
    void LookAndPing();
    const std::vector<Engine::Ref<Ping>>& Pings() const { return pings; }
    Engine::InputAction& Action() { return inputAction; }
    Audio& PingAudio() { return pingAudio; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Called with every new ping; empty here.
    virtual void OnPinged(Ping* /*ping*/) {}
    virtual void PlayPingSoundEffect(Ping* ping);

private:
    // Authored.
    Engine::InputAction inputAction;
    Engine::LayerMask pingableLayers = Engine::LayerMask::Everything();
    std::shared_ptr<Engine::ObjectTemplate> ping;  // a marker with Ping and FloatingRect at its root
    Engine::Ref<Engine::Canvas> canvas;
    float range = 100.0f;
    float pingLifetime = 15.0f;  // not read
    int maxPings = 5;            // not read

    // Runtime.
    std::vector<Engine::Ref<Ping>> pings;
    Audio pingAudio;
};

}  // namespace Quenra::Vexhold
