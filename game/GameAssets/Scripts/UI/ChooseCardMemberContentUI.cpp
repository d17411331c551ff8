/*
 * Fills a member's row and keeps its fragment count current through the member's event. SetMember
 * and OnDestroy both unsubscribe, so the row listens to one member at most, and setting the same
 * member twice does not double the handler.
 */
#include "GameAssets/Scripts/UI/ChooseCardMemberContentUI.h"

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::ChooseCardMemberContentUI)

namespace Morvent::UI {

void ChooseCardMemberContentUI::SetMember(std::shared_ptr<Matchmaking::MatchMemberInfo> value) {
    // Must run before the assignment, because Unsubscribe works on whatever member points to.
    Unsubscribe();
    member = std::move(value);
    if (!member) return;
    if (avatar) avatar->SetSprite(Global::RanksManager().GetAvatarSprite(member->AvatarIndex));
    if (nameText) {
        // Names are shown as typed, never read as markup.
        nameText->SetRichText(false);
        nameText->SetText(member->Name);
    }
    member->FragmentsChanged.Add(this, &ChooseCardMemberContentUI::UpdateFragments);
    // The event reports later changes only, so the present count is written here.
    UpdateFragments();
}

void ChooseCardMemberContentUI::UpdateFragments() {
    if (member && fragmentsText) fragmentsText->SetText(member->FragmentsToString());
}

void ChooseCardMemberContentUI::PlaySpendVFX() {
    if (!spendVFX) return;
    spendVFX->Stop(true);
    spendVFX->Play(true);
}

void ChooseCardMemberContentUI::OnDestroy() {
    Unsubscribe();
}

void ChooseCardMemberContentUI::Unsubscribe() {
    if (member) member->FragmentsChanged.Remove(this, &ChooseCardMemberContentUI::UpdateFragments);
}

}  // namespace Morvent::UI
