/*
 * Switches a participant slot between its waiting look and a member's picture and name, with both
 * looks driven by the single flag of SetLoading.
 */
#include "GameAssets/Scripts/UI/MatchMemberContentUI.h"

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::MatchMemberContentUI)

namespace Morvent::UI {

void MatchMemberContentUI::OnCreate() {
    // Names are shown as typed, never read as markup.
    if (nameText) nameText->SetRichText(false);
    SetLoading(true);
}

void MatchMemberContentUI::SetMember(const Matchmaking::MatchMemberInfo& member) {
    if (avatar) avatar->SetSprite(Global::RanksManager().GetAvatarSprite(member.AvatarIndex));
    if (nameText) nameText->SetText(member.Name);
    // Revealed last, so picture and name are already filled in when they appear.
    SetLoading(false);
}

void MatchMemberContentUI::SetLoading(bool value) {
    // The flag is negated here and used as it is for the loading objects, which keeps the two
    // groups opposite.
    if (nameText) nameText->Owner()->SetActive(!value);
    if (avatar) avatar->Owner()->SetActive(!value);
    for (const Engine::Ref<Engine::SceneObject>& object : loadingStateObjects) {
        if (object) object->SetActive(value);
    }
}

}  // namespace Morvent::UI
