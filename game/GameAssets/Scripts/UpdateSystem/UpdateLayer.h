#pragma once
// The four update layers of the layered update service, used as bit flags: a registration mask may
// combine them (Frame | LateFrame = 5).

#include <array>
#include <cstdint>

namespace Morvent {

enum class UpdateLayer : std::int32_t {
    Frame = 1,        // every frame, with the frame's scaled duration
    PhysicsStep = 2,  // every physics step, with the fixed step's duration
    LateFrame = 4,    // late in every frame, with the frame's scaled duration
    EndOfFrame = 8,   // at the end of every frame, with the frame's scaled duration
};

constexpr UpdateLayer operator|(UpdateLayer a, UpdateLayer b) {
    return static_cast<UpdateLayer>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// Every layer value, ascending.
inline constexpr std::array<UpdateLayer, 4> kUpdateLayers = {UpdateLayer::Frame, UpdateLayer::PhysicsStep,
                                                             UpdateLayer::LateFrame, UpdateLayer::EndOfFrame};

// Whether `layer` is served for the registration mask `mask`: the layer has no bit outside the mask.
constexpr bool IsLayerInMask(UpdateLayer layer, UpdateLayer mask) {
    return (static_cast<std::int32_t>(layer) & ~static_cast<std::int32_t>(mask)) == 0;
}

constexpr const char* UpdateLayerName(UpdateLayer layer) {
    switch (layer) {
        case UpdateLayer::Frame:
            return "Frame";
        case UpdateLayer::PhysicsStep:
            return "PhysicsStep";
        case UpdateLayer::LateFrame:
            return "LateFrame";
        case UpdateLayer::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}

}  // namespace Morvent
