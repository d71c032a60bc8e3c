#pragma once
#include "platform/Colour.h"

#include <array>

namespace zelvin {

// The part of the view's state that drawing the construction needs: where the window is
// and the colours of the layers. The engine's run redraws the layers with it.
struct ViewGeometry {
    float viewScale = 2.0f; // mm per pixel
    int layerOriginY = 100; // screen y added to layer y values
    int visibleLeft = 0;    // first visible column of the drawing area, pixels
    std::array<Colour, 10> colourTable{0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x64FFFF,
                                       0x0064C0, 0x808080, 0x080864, 0x00FF80, 0x808080};
};

} // namespace zelvin
