#pragma once
// A hand-thrown explosive such as a grenade, carried as a Weapon. Pressing the throw control (the item
// input's throwAction) pulls the pin: the animator's "Trigger" is set and the cooking timer starts.
// Releasing it, or holding it until the fuse runs out, starts the throw: once the animator is in its
// trigger state and the minimum trigger time has passed (waited frame by frame, or already cooked that
// long) the "Throw" trigger is set, and the throw clip's animation event (ThrowableEvents) spawns the
// thrown object, pushes it forward and hands it the fuse left after cooking.
//
// The touch controls do not raise the throw action, so throwables work only where a scene binds one.

#include <memory>
#include <string>

#include "Vexhold/Scripts/Inventory/Weapon.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class Throwable : public Weapon {
public:
    template <class V>
    void Fields(V& v) {
        v("itemName", itemName);
        v("throwableItem", throwableItem);
        v("throwPoint", throwPoint);
        v("replacement", replacement);
        v("minimumTriggerTime", minimumTriggerTime);
        v("throwForce", throwForce);
        v("triggerStateName", triggerStateName);
        v("canCook", canCook);
        v("cookingTimer", cookingTimer);
        v("maxCookingTime", maxCookingTime);
    }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Throw", &Throwable::Throw);
        t.Add("PerformThrow", &Throwable::PerformThrow);
    }

    // Starts the throw sequence (fire and forget; it runs over several frames).
    void PerformThrow();
    // Spawns and launches the thrown object (the throw clip's animation event).
    void Throw();
    // The throw control's press and release.
    void OnThrowPressed();
    void OnThrowReleased();

    float CookingTimer() const { return cookingTimer; }
    float MaxCookingTime() const { return maxCookingTime; }

    // Authored.
    std::string itemName = "Throwable";
    std::shared_ptr<Engine::ObjectTemplate> throwableItem;  // a rigid body, usually carrying an Explosive
    Engine::Ref<Engine::Transform> throwPoint;              // spawn pose and throw direction (forward)
    std::shared_ptr<Engine::ObjectTemplate> replacement;    // the pickup left when dropped
    float minimumTriggerTime = 0.75f;                       // seconds between release and the throw
    float throwForce = 25.0f;                               // launch speed, units per second
    std::string triggerStateName = "Trigger";               // the pin-pulled animator state
    bool canCook = true;                                    // the timer runs while the control is held

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    Engine::Routine ThrowSequence();

    // Authored start values, then runtime.
    float cookingTimer = 0.0f;    // seconds the pin has been pulled
    float maxCookingTime = 0.0f;  // the fuse: the thrown explosive's delay, read at each press
    bool subscribed = false;
};

class ThrowableEvents : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("throwable", throwable);
    }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Throw", &ThrowableEvents::Throw);
    }

    // The throw clip's animation event.
    void Throw();

    // Found before the first frame: on the object or its descendants, else on the object or its ancestors.
    Engine::Ref<Throwable> throwable;

protected:
    void OnFirstFrame() override;
};

}  // namespace Quenra::Vexhold
