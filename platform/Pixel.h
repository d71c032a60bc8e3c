#pragma once

namespace zelvin {

// Truncation toward zero to a pixel; values beyond any screen (or not a number) are held at
// the edge of the range a surface can take, so the conversion is always defined.
inline int ToPixel(float v) {
    if (!(v > -1.0e7f))
        return v != v ? 0 : -10000000;
    if (v > 1.0e7f)
        return 10000000;
    return static_cast<int>(v);
}

} // namespace zelvin
