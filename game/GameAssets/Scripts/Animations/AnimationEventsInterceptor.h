#pragma once
// Relays an animator's clip events to code: the clips call FireEvent with an event name (an animation
// event on this component's object), and the callbacks subscribed under that name run, in subscription
// order. The player's card reveal listens to "Break" and "BreakSound" this way. A name nobody subscribed
// does nothing; subscribing twice under one name runs both.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Morvent::Animations {

class AnimationEventsInterceptor : public Engine::Component {
public:
    AnimationEventsInterceptor() { SkipFrameCalls(); }

    template <class V>
    void Fields(V&) {}
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("FireEvent", &AnimationEventsInterceptor::FireEvent);
    }

    // Adds the name (with no callback) when missing, then the callback to it.
    template <class T>
    void Subscribe(const std::string& eventName, T* object, void (T::*operation)()) {
        subscribers[eventName].Add(object, operation);
    }
    // Removes the callback from the name's entry when the name exists.
    template <class T>
    void Unsubscribe(const std::string& eventName, T* object, void (T::*operation)()) {
        auto entry = subscribers.find(eventName);
        if (entry != subscribers.end()) entry->second.Remove(object, operation);
    }
    // Runs the callbacks subscribed under `eventName`, when it has any.
    void FireEvent(const std::string& eventName);
    // Callbacks subscribed under `eventName` now.
    std::size_t SubscriberCount(std::string_view eventName) const;

private:
    // Runtime: event name -> its callbacks.
    std::map<std::string, Engine::Event<>, std::less<>> subscribers;
};

}  // namespace Morvent::Animations
