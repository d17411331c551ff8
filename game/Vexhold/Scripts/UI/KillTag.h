#pragma once
// One element of the kill feed. Three kinds:
// - Counter: the persistent "{n} Kill(s)" label of the player's kills, shown for `time` seconds after each
//   kill and then faded out;
// - Message: a line "Eliminated <name>" in labelColor and nameColor, shown for `time` seconds;
// - Image: a skull beside the line.
// Message and Image tags are copies made by the feed; once faded to an alpha of 0.1 or less they remove
// their object 0.2 s later. Show plays the animator's "Show" state from its start when there is one.
//
// The fading group (added when none is on the object) and the animator are taken when the tag is created,
// so the first Show of a new copy already plays its animation.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold {

class Actor;

enum class KillFeedTagType : int { Counter = 0, Message = 1, Image = 2 };

class KillTag : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("tagType", type);
        v("message", message);
        v("time", time);
        v("fadeSpeed", fadeSpeed);
        v("updateImageColors", updateImageColors);
        v("labelColor", labelColor);
        v("nameColor", nameColor);
    }

    // A kill by `killer` of the body named `killed`.
    void Show(Actor* killer, const std::string& killed);

    KillFeedTagType Type() const { return type; }
    bool UpdateImageColors() const { return updateImageColors; }
    Engine::Text* Message() const { return message.Get(); }
    float Alpha() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Authored.
    KillFeedTagType type = KillFeedTagType::Counter;  // key "tagType" ("type" names components)
    Engine::Ref<Engine::Text> message;
    float time = 2.0f;  // seconds shown
    float fadeSpeed = 10.0f;
    bool updateImageColors = false;  // a headshot tints this tag
    Engine::Color labelColor = Engine::Color::White();
    Engine::Color nameColor{1, 0, 0, 1};

    // Runtime.
    float timer = 0.0f;
    bool removing = false;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Animator> animator;
};

}  // namespace Quenra::Vexhold
