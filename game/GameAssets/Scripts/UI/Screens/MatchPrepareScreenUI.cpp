/*
 * Show stores the typed parameters and starts FillMembers, a routine that paces the calls to
 * Reveal and finally hands over to Matchmaker::StartMatch. The parameters must be stored before
 * the routine starts, because FillMembers and Reveal both read the roster from them.
 */
#include "GameAssets/Scripts/UI/Screens/MatchPrepareScreenUI.h"

#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

ENGINE_COMPONENT(Morvent::UI::Screens::MatchPrepareScreenUI)

namespace Morvent::UI::Screens {

void MatchPrepareScreenUI::Show(ScreenParametersPtr shownWith) {
    ScreenUI::Show(shownWith);
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
    if (!parameters) {
        // Without a roster the routine is never started, so this screen never reaches StartMatch.
        Engine::Log::Error(
            "MatchPrepareScreenUI shown without its parameters record: pass a "
            "MatchPrepareScreenUI::Parameters with the roster; the match is not started.");
        return;
    }
    fillMembersRoutine = Engine::StartRoutine(this, FillMembers());
}

// The roster and the authored tiles may differ in length, so the index is checked against both.
void MatchPrepareScreenUI::Reveal(int slot) {
    if (!parameters || slot < 0) return;
    const auto index = static_cast<std::size_t>(slot);
    if (index >= parameters->Members.size() || index >= memberContents.size()) return;
    if (memberContents[index] && parameters->Members[index]) {
        memberContents[index]->SetMember(*parameters->Members[index]);
    }
}

Engine::Routine MatchPrepareScreenUI::FillMembers() {
    // An empty roster gives 0: Reveal(0) rejects the slot, the loop is skipped, and the match
    // still starts after kStartDelay.
    const int count = parameters ? static_cast<int>(parameters->Members.size()) : 0;
    Reveal(0);
    const int half = count / 2;
    for (int i = 1; i < count; ++i) {
        co_await Engine::Wait::Seconds(Engine::Random::Range(kMinRevealGap, kMaxRevealGap));
        // With ten members half is 5: i = 1 gives 0 + 5 = 5, i = 2 gives 1, i = 3 gives 1 + 5 = 6,
        // and i = 9 gives 4 + 5 = 9.
        Reveal(i / 2 + (i % 2 == 1 ? half : 0));
    }
    if (titleText) titleText->SetActive(false);
    co_await Engine::Wait::Seconds(kStartDelay);
    Matchmaking::Matchmaker::StartMatch();
}

}  // namespace Morvent::UI::Screens
