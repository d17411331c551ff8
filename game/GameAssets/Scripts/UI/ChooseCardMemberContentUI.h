#pragma once
// One row of the card choice's member column: avatar, name and live fragment count of one member of the
// player's side, the point where that member's flying fragments start, and the burst played when one
// leaves. SetMember follows the member's FragmentsChanged until another member is set or the row is
// destroyed; the member record must outlive that (the roster lives until the next match).

#include <memory>

#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Morvent::UI {

class ChooseCardMemberContentUI : public Engine::Component {
public:
    ChooseCardMemberContentUI() { SkipFrameCalls(); }

    void SetMember(std::shared_ptr<Matchmaking::MatchMemberInfo> member);
    // Shows the member's fragments (MatchMemberInfo::FragmentsToString).
    void UpdateFragments();
    // Stops the burst with its children and plays it again.
    void PlaySpendVFX();

    Matchmaking::MatchMemberInfo* Member() const { return member.get(); }
    Engine::RectTransform* IconTransform() const { return iconTransform.Get(); }
    Engine::Image* Avatar() const { return avatar.Get(); }
    Engine::Text* NameText() const { return nameText.Get(); }
    Engine::Text* FragmentsText() const { return fragmentsText.Get(); }

    template <class V>
    void Fields(V& v) {
        v("avatar", avatar);
        v("nameText", nameText);
        v("fragmentsText", fragmentsText);
        v("iconTransform", iconTransform);
        v("spendVFX", spendVFX);
    }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();

    // Authored.
    Engine::Ref<Engine::Image> avatar;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> fragmentsText;
    Engine::Ref<Engine::RectTransform> iconTransform;  // where flying fragments start
    Engine::Ref<Engine::ParticleSystem> spendVFX;

    // Runtime.
    std::shared_ptr<Matchmaking::MatchMemberInfo> member;
};

}  // namespace Morvent::UI
