#include "platform/SlowDrawPause.h"

#include "platform/DrawingSurface.h"

#include <chrono>
#include <thread>

namespace zelvin {

namespace {
thread_local PauseHook tPauseHook;
}

void SlowDrawPause(int milliseconds, DrawingSurface* surface) {
    if (tPauseHook) {
        tPauseHook(milliseconds);
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    if (surface)
        surface->Present();
    // Present about every 1/60 s while waiting, sleeping in between instead of spinning.
    while (Clock::now() < end) {
        auto next = Clock::now() + std::chrono::milliseconds(16);
        std::this_thread::sleep_until(next < end ? next : end);
        if (surface)
            surface->Present();
    }
}

PauseHook SetPauseHook(PauseHook hook) {
    PauseHook old = std::move(tPauseHook);
    tPauseHook = std::move(hook);
    return old;
}

} // namespace zelvin
