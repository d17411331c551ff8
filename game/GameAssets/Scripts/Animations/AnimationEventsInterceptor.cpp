#include "GameAssets/Scripts/Animations/AnimationEventsInterceptor.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Animations::AnimationEventsInterceptor)

namespace Morvent::Animations {

void AnimationEventsInterceptor::FireEvent(const std::string& eventName) {
    auto entry = subscribers.find(eventName);
    if (entry == subscribers.end()) return;
    // The raise runs from a snapshot, so a callback may unsubscribe itself while the event runs.
    entry->second.Invoke();
}

std::size_t AnimationEventsInterceptor::SubscriberCount(std::string_view eventName) const {
    auto entry = subscribers.find(eventName);
    return entry != subscribers.end() ? entry->second.Count() : 0;
}

}  // namespace Morvent::Animations
