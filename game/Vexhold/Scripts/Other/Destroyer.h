#pragma once
// Removes its own object after a delay: when created (with destroyOnCreate) or when Destory is called,
// destroyDelay seconds of game time later. Effect templates that nothing else cleans up carry it.

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class Destroyer : public Engine::Component {
public:
    Destroyer() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("destroyOnCreate", destroyOnCreate);
        v("destroyDelay", destroyDelay);
    }
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Destory", &Destroyer::Destory);
    }

    // Destroys the object destroyDelay seconds from now; the argument is not used (authored callbacks
    // pass one).
    void Destory(float unused);

protected:
    void OnCreate() override;

private:
    // Authored.
    bool destroyOnCreate = true;
    float destroyDelay = 1.0f;  // seconds
};

}  // namespace Quenra::Vexhold
