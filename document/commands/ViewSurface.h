#pragma once
#include "platform/NullSurface.h"

namespace zelvin {

class DrawingSurface;
class Host;

// The host's first view surface for the duration of one command, released afterwards; a
// surface that discards everything when there is no view.
class ViewSurface {
  public:
    explicit ViewSurface(Host& host);
    ~ViewSurface();
    ViewSurface(const ViewSurface&) = delete;
    ViewSurface& operator=(const ViewSurface&) = delete;
    DrawingSurface& get() { return surface_ ? *surface_ : fallback_; }

  private:
    Host& host_;
    DrawingSurface* surface_;
    NullSurface fallback_;
};

} // namespace zelvin
