#pragma once
// The match-prepare screen, opened by Matchmaker::CreateMatch with the new roster: it reveals the ten
// participants one by one, then starts the match. The map launch hides it.
//
// Reveal (game time, starts at Show, during the show animation): slot 0 shows the player at once; then
// nine reveals, each after a uniform random gap of 0.3 to 1.0 s, in the order 0, 5, 1, 6, 2, 7, 3, 8, 4, 9
// (sides alternate, each side in slot order); after the last one the title is hidden and, 1.5 s later,
// Matchmaker::StartMatch runs. The routine runs on the screen, so a screen destroyed meanwhile starts
// nothing. Slot k of memberContents shows roster member k; missing slots or members are skipped.

#include <memory>
#include <vector>

#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "GameAssets/Scripts/UI/MatchMemberContentUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Morvent::UI::Screens {

class MatchPrepareScreenUI : public ScreenUI {
public:
    static constexpr float kMinRevealGap = 0.3f;  // seconds
    static constexpr float kMaxRevealGap = 1.0f;  // seconds
    static constexpr float kStartDelay = 1.5f;    // seconds after the last reveal

    struct Parameters : ScreenParameters {
        Parameters() = default;
        explicit Parameters(std::vector<std::shared_ptr<Matchmaking::MatchMemberInfo>> members)
            : Members(std::move(members)) {}
        std::vector<std::shared_ptr<Matchmaking::MatchMemberInfo>> Members;  // the roster, slot order
    };

    void Show(ScreenParametersPtr parameters) override;

    const std::vector<Engine::Ref<MatchMemberContentUI>>& MemberContents() const { return memberContents; }
    Engine::SceneObject* TitleText() const { return titleText.Get(); }

    template <class V>
    void Fields(V& v) {
        v("memberContents", memberContents);
        v("titleText", titleText);
    }

private:
    Engine::Routine FillMembers();
    void Reveal(int slot);

    // Authored.
    std::vector<Engine::Ref<MatchMemberContentUI>> memberContents;  // one per roster slot
    Engine::Ref<Engine::SceneObject> titleText;

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
    Engine::RoutineHandle fillMembersRoutine;
};

}  // namespace Morvent::UI::Screens
