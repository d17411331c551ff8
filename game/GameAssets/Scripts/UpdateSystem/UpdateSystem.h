#pragma once
// The layered update service: a process-wide scene component that drives plain objects (IUpdatable)
// through four layers without each being a component of its own.
//
//   UpdateSystem::AddToUpdate(&mover, UpdateLayer::Frame | UpdateLayer::LateFrame);
//   UpdateSystem::RemoveFromUpdate(&mover, UpdateLayer::Frame);
//
// Registration and removal take effect at the start of the layer's next update (see UpdatableContainer).
// With no service, both calls do nothing and nothing is remembered. No game object registers; a scene
// that holds the service runs four empty lists.
//
// Driving (frame steps as in engine/core/World.h):
//   layer        moment                                            time passed
//   Frame        per-frame call (step 5)                           frame's scaled duration
//   PhysicsStep  physics-step call (step 3, once per fixed step)   fixed step's duration
//   LateFrame    late-frame call (step 8)                          frame's scaled duration
//   EndOfFrame   end-of-frame routine (step 10), from the frame    frame's scaled duration
//                in which the service was created
//
// Lifecycle: the first service created becomes Instance and is kept across scene loads; a later one
// destroys its own scene object at creation and does nothing else. Instance is never cleared by the
// service (it reads empty only once its object is gone). An error escaping an object's UpdateObject is
// logged and ends that layer's pass for that tick; the next pass runs normally.

#include <map>

#include "GameAssets/Scripts/UpdateSystem/IUpdatable.h"
#include "GameAssets/Scripts/UpdateSystem/UpdatableContainer.h"
#include "GameAssets/Scripts/UpdateSystem/UpdateLayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Morvent {

class UpdateSystem : public Engine::Component {
public:
    // The live service, or nullptr.
    static UpdateSystem* Instance() { return instance.Get(); }

    // Schedules `object` for addition to every layer contained in `updateLayer`. Nothing without a
    // service or for a null object.
    static void AddToUpdate(IUpdatable* object, UpdateLayer updateLayer);
    // Schedules removal from every layer contained in `updateLayer`. Nothing without a service.
    static void RemoveFromUpdate(IUpdatable* object, UpdateLayer updateLayer);

    // The container of one layer (for inspection); nullptr before creation.
    const UpdatableContainer* Container(UpdateLayer layer) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;

private:
    Engine::Routine EndOfFrameLoop();
    void UpdateLayerObjects(UpdateLayer layer, float deltaTime);

    static inline Engine::Ref<UpdateSystem> instance;

    // Runtime, not saved.
    std::map<UpdateLayer, UpdatableContainer> updatableContainers;
    Engine::RoutineHandle endOfFrameRoutine;
    bool isService = false;  // this component is the published instance
};

}  // namespace Morvent
