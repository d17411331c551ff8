#pragma once
// Keeps a frame loop to a frame rate in wall time: each Wait() sleeps until one period after the previous
// frame's due time. After a stall it starts counting again from now instead of rushing to catch up.

#include <chrono>

namespace Engine {

class FramePacer {
public:
    // Frames per second; <= 0 stands for 60.
    void Wait(int framesPerSecond);
    // Forgets the schedule: the next Wait() counts from its own call.
    void Restart() { started = false; }

private:
    std::chrono::steady_clock::time_point next;
    bool started = false;
};

}  // namespace Engine
