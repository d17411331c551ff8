/*
 * Keeps the latest victim's name and headshot flag and counts the calls; the killer is ignored.
 */
#include "Vexhold/Scripts/UI/KillFeed.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::KillFeed)

namespace Quenra::Vexhold {

void KillFeed::Show(Actor* /*killer*/, const std::string& killed, bool headshot) {
    ++shows;
    lastKilled = killed;
    lastHeadshot = headshot;
}

}  // namespace Quenra::Vexhold
