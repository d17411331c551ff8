#pragma once
// A post-processing volume: effects blended into what cameras see, everywhere (global) or inside the
// volume's bounds (local), by its weight. Switched with the component's enabled flag.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"

namespace Engine {

class PostProcessVolume : public Component {
public:
    PostProcessVolume() { SkipFrameCalls(); }

    // Volumes on objects active in the tree in the loaded scenes (enabled or not), in scene then hierarchy
    // order. Empty when no world runs.
    static std::vector<PostProcessVolume*> ActiveVolumes();

    bool IsGlobal() const { return isGlobal; }
    void SetGlobal(bool value) {
        VisualChanges::Note();
        isGlobal = value;
    }
    // Blend weight, clamped to 0..1.
    float Weight() const { return weight; }
    void SetWeight(float value);
    // Among overlapping volumes, higher priority blends last.
    float Priority() const { return priority; }
    void SetPriority(float value) {
        VisualChanges::Note();
        priority = value;
    }

    template <class V>
    void Fields(V& v) {
        v("isGlobal", isGlobal);
        v("weight", weight);
        v("priority", priority);
    }

private:
    // Authored.
    bool isGlobal = true;
    float weight = 1.0f;
    float priority = 0.0f;
};

}  // namespace Engine
