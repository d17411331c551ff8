#pragma once
// One participant slot of the match-prepare screen. At creation it shows its waiting look (name and avatar
// hidden, every loading object shown); SetMember reveals the member's avatar and name and hides the
// loading objects.

#include <vector>

#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Morvent::UI {

class MatchMemberContentUI : public Engine::Component {
public:
    MatchMemberContentUI() { SkipFrameCalls(); }

    void SetMember(const Matchmaking::MatchMemberInfo& member);

    Engine::Image* Avatar() const { return avatar.Get(); }
    Engine::Text* NameText() const { return nameText.Get(); }
    const std::vector<Engine::Ref<Engine::SceneObject>>& LoadingStateObjects() const {
        return loadingStateObjects;
    }

    template <class V>
    void Fields(V& v) {
        v("avatar", avatar);
        v("nameText", nameText);
        v("loadingStateObjects", loadingStateObjects);
    }

protected:
    void OnCreate() override;

private:
    void SetLoading(bool value);

    // Authored.
    Engine::Ref<Engine::Image> avatar;
    Engine::Ref<Engine::Text> nameText;
    std::vector<Engine::Ref<Engine::SceneObject>> loadingStateObjects;  // shown while the slot waits
};

}  // namespace Morvent::UI
