#pragma once
// Keeps an object turning about its chosen local axes: every frame it turns by v x rotateSpeed x frame
// time degrees, where v holds rotateSpeed on each chosen axis and 0 on the others. A chosen axis thus
// turns rotateSpeed squared degrees per second (10 gives 100 degrees per second).

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class AutoRotate : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("rotateSpeed", rotateSpeed);
        v("x", x);
        v("y", y);
        v("z", z);
    }

protected:
    void OnFrame() override;

private:
    // Authored.
    float rotateSpeed = 1;  // see the class comment for its unit
    bool x = false;
    bool y = false;
    bool z = false;
};

}  // namespace Quenra::Vexhold
