#pragma once
// Marks a map scene whose static geometry makes its navigation mesh, and holds the bake settings the map
// authors. While one lives, the navigation system bakes its scene the first time a mesh is needed (an
// agent advancing, a query, the triangulation) and keeps that mesh until the source is gone.

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

class NavMeshSource : public Component {
public:
    NavMeshSource() { SkipFrameCalls(); }

    // Authored.
    NavMeshBuildSettings settings;
    LayerMask geometryLayers = LayerMask::Everything();  // layers whose static colliders are baked

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
        v("geometryLayers", geometryLayers);
    }

protected:
    // Tells the navigation system to look for sources again (it does not search the scene otherwise).
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace Engine
