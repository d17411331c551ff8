#pragma once
// The framework HUD's kill feed for the local player's kills: the persistent kill counter, and per kill a
// message line under tagsHolder and a skull under skullsHolder, made from the Tag and skull templates. A
// headshot tints the new line and skull in headshotColor, each only when its template asks for it
// (updateImageColors). The kill sound plays when one is set, the feed's sounds are on (useSFX, set every
// frame by the HUD object) and the game's sound switch is on.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/RectTransform.h"

namespace Quenra::Vexhold {

class Actor;
class KillTag;

class KillFeed : public Engine::Component {
public:
    KillFeed() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("counter", counter);
        v("Tag", Tag);
        v("tagsHolder", tagsHolder);
        v("skull", skull);
        v("skullsHolder", skullsHolder);
        v("killSFX", killSFX);
        v("headshotColor", headshotColor);
    }

    // A kill by the local player: the killer's body, the victim's name, whether it was a headshot.
    void Show(Actor* killer, const std::string& killed, bool headshot);

    KillTag* Counter() const { return counter.Get(); }
    Engine::AudioSource* Source() const { return audioSource.Get(); }

    // Set every frame by the HUD object.
    bool useSFX = true;

protected:
    void OnCreate() override;

private:
    // Authored.
    Engine::Ref<KillTag> counter;
    std::shared_ptr<Engine::ObjectTemplate> Tag;  // a message line (KillTag of type Message at its root)
    Engine::Ref<Engine::Transform> tagsHolder;
    std::shared_ptr<Engine::ObjectTemplate> skull;  // a skull (KillTag of type Image at its root)
    Engine::Ref<Engine::RectTransform> skullsHolder;
    std::shared_ptr<Engine::AudioClip> killSFX;
    Engine::Color headshotColor{1, 0, 0, 1};

    // Runtime.
    Engine::Ref<Engine::AudioSource> audioSource;  // added when created, with killSFX as its clip
};

}  // namespace Quenra::Vexhold
