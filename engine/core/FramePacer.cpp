/*
 * Advances a due time by one period per call, so a late wake-up shortens the next sleep.
 */
#include "engine/core/FramePacer.h"

#include <thread>

namespace Engine {

void FramePacer::Wait(int framesPerSecond) {
    using clock = std::chrono::steady_clock;
    const int rate = framesPerSecond > 0 ? framesPerSecond : 60;
    const auto period =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const auto now = clock::now();
    if (!started) {
        next = now;
        started = true;
    }
    next += period;
    // Lateness of up to one period is kept and made up.
    if (next < now - period) next = now;
    if (next > now) std::this_thread::sleep_until(next);
}

}  // namespace Engine
