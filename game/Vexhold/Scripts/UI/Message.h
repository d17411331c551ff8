#pragma once
// The framework's message list: a MessageManager hides its template entry (a Message child in the scene)
// when created and adds one shown copy of it per AddMessage, as its last child, with the given text.
// Entries are never removed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold::UI {

class Message : public Engine::Component {
public:
    Message() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("text", text);
    }

    void SetMessage(const std::string& content);
    Engine::Text* Label() const { return text.Get(); }

private:
    Engine::Ref<Engine::Text> text;
};

class MessageManager : public Engine::Component {
public:
    MessageManager() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("message", message);
    }

    // The new entry, or nullptr without a template.
    Message* AddMessage(const std::string& content);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Message> message;  // the template entry
};

}  // namespace Quenra::Vexhold::UI
