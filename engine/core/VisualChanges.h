#pragma once
// A count of changes that can alter the picture without moving a transform or changing the hierarchy: a
// colour, sprite, text, material, camera or light setting, a component or object switched on or off. A
// window that has nothing new to show (see Window.h) compares it with the count of its last drawn frame.

#include <cstdint>

namespace Engine::VisualChanges {

inline std::uint64_t count = 1;

inline void Note() {
    ++count;
}
inline std::uint64_t Count() {
    return count;
}

}  // namespace Engine::VisualChanges
