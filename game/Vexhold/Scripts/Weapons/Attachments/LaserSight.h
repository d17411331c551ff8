#pragma once
// The laser attachment's beam and dot. Late in every frame a ray of unlimited length runs from the laser
// along its forward against hitableLayers: on a hit (one not marked IgnoreLaserDetection) the line ends at
// the hit point and the dot sits there with its up axis along the surface normal; otherwise the dot is
// hidden and the line ends at the `range` transform.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

namespace Quenra::Vexhold {

class LaserSight : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("hitableLayers", hitableLayers);
        v("dot", dot);
        v("range", range);
        v("line", line);
    }

    // The dot shown at the hit.
    void Enable(const Engine::RaycastHit& hit);
    // The dot hidden.
    void Disable();

    // Authored.
    Engine::LayerMask hitableLayers = Engine::LayerMask::Everything();
    Engine::Ref<Engine::Transform> dot;
    Engine::Ref<Engine::Transform> range;  // where the line ends when nothing is hit
    Engine::Ref<Engine::LineRenderer> line;

    // Runtime: the last hit.
    Engine::Vector3 normal;
    Engine::Vector3 point;
    Engine::RaycastHit hit;

protected:
    void OnCreate() override;
    void OnLateFrame() override;
};

}  // namespace Quenra::Vexhold
