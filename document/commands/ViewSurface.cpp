#include "document/commands/ViewSurface.h"

#include "document/Host.h"

namespace zelvin {

ViewSurface::ViewSurface(Host& host) : host_(host), surface_(host.FirstViewSurface()) {}

ViewSurface::~ViewSurface() {
    if (surface_)
        host_.ReleaseViewSurface();
}

} // namespace zelvin
