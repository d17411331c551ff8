#pragma once
// The 32 collision layers and the masks that select them. Every scene object sits on one layer; its
// colliders take it. Queries filter by mask; the simulation uses the layer collision table of the
// PhysicsWorld instead.

#include <cstdint>

namespace Engine {

inline constexpr int kLayerCount = 32;

// Built-in layer numbers; the other slots are free for the project to name (PhysicsWorld::SetLayerName).
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;  // left out of the default query mask
inline constexpr int Water = 4;
inline constexpr int UI = 5;
}  // namespace Layers

// A set of layers, bit n standing for layer n.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // Every layer except IgnoreRaycast: what queries use when no mask is given.
    static constexpr LayerMask DefaultQuery() { return LayerMask(~(1u << Layers::IgnoreRaycast)); }
    // The mask of one layer; a layer outside [0, 32) gives Nothing.
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : Nothing();
    }

    // False for layers outside [0, 32).
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1u) != 0;
    }
    constexpr LayerMask With(int layer) const { return LayerMask(value | Of(layer).value); }
    constexpr LayerMask Without(int layer) const { return LayerMask(value & ~Of(layer).value); }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.value | b.value); }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a.value & b.value); }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.value); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }

    template <class V>
    void Fields(V& v) {
        v("value", value);
    }
};

}  // namespace Engine
