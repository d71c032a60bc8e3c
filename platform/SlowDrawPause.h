#pragma once
#include <functional>

namespace zelvin {

class DrawingSurface;

// Waits at least `milliseconds` on a monotonic clock, letting the surface present what was
// drawn meanwhile so the user sees each step appear. A per-thread hook may replace the wait
// (tests record the pauses instead of waiting).
void SlowDrawPause(int milliseconds, DrawingSurface* surface = nullptr);

using PauseHook = std::function<void(int milliseconds)>;
PauseHook SetPauseHook(PauseHook hook);

} // namespace zelvin
