#include "engine/SectionEdits.h"

#include "engine/Rect.h"

#include <cmath>
#include <utility>

namespace zelvin {

namespace {

// The geometric check's tolerance: closer than this, two edges touch.
constexpr double kTouching = 0.001;

// Lays the layers from slot `first` outward again after the edge inside them moved from
// `oldEdge` to `newEdge`: each keeps its thickness and its distance to the layer inside it
// (none when they touched).
void LayOutward(Rect& set, int first, float oldEdge, float newEdge) {
    const int n = UsedSlots(set);
    for (int i = first; i < n; ++i) {
        Layer& r = set.layers[i];
        double gap = static_cast<double>(r.xLeft) - static_cast<double>(oldEdge);
        if (std::fabs(gap) < kTouching)
            gap = 0;
        const float width = r.xRight - r.xLeft;
        oldEdge = r.xRight;
        r.xLeft = gap == 0 ? newEdge : static_cast<float>(newEdge + gap);
        r.xRight = r.xLeft + width;
        newEdge = r.xRight;
    }
}

void Renumber(Rect& set) {
    const int n = UsedSlots(set);
    for (int i = 0; i < n; ++i)
        set.layerFlags[i].position = static_cast<std::uint8_t>(i);
}

} // namespace

bool ChangeLayerInPlace(Rect& set, int slot, const Layer& record) {
    const int n = UsedSlots(set);
    if (slot < 0 || slot >= n)
        return false;
    const float oldRight = set.layers[slot].xRight;
    set.layers[slot] = record;
    LayOutward(set, slot + 1, oldRight, record.xRight);
    return true;
}

bool InsertLayerAt(Rect& set, int slot, const Layer& record, const LayerFlags& flags) {
    const int n = UsedSlots(set);
    if (slot < 0 || slot > n || n != set.layerCount || n >= kMaxLayers)
        return false;
    float at = 100.0f;
    if (slot > 0)
        at = set.layers[slot - 1].xRight;
    else if (n > 0)
        at = set.layers[0].xLeft;
    for (int i = n; i > slot; --i) {
        set.layers[i] = set.layers[i - 1];
        set.layerFlags[i] = set.layerFlags[i - 1];
    }
    Layer& r = set.layers[slot];
    r = record;
    const float width = std::fabs(record.xRight - record.xLeft);
    r.xLeft = at;
    r.xRight = at + width;
    set.layerFlags[slot] = flags;
    set.layerFlags[slot].deleted = 0;
    set.layerCount = n + 1;
    LayOutward(set, slot + 1, at, r.xRight);
    Renumber(set);
    return true;
}

bool DeleteLayerAt(Rect& set, int slot) {
    const int n = UsedSlots(set);
    if (slot < 0 || slot >= n || n != set.layerCount)
        return false;
    const float oldLeft = set.layers[slot].xLeft;
    const float oldRight = set.layers[slot].xRight;
    for (int i = slot + 1; i < n; ++i) {
        set.layers[i - 1] = set.layers[i];
        set.layerFlags[i - 1] = set.layerFlags[i];
    }
    set.layers[n - 1] = Layer{};
    set.layerFlags[n - 1] = LayerFlags{};
    set.layerCount = n - 1;
    LayOutward(set, slot, oldRight, oldLeft);
    Renumber(set);
    return true;
}

bool SwapWithOuterNeighbour(Rect& set, int slot) {
    const int n = UsedSlots(set);
    if (slot < 0 || slot + 1 >= n)
        return false;
    Layer& inner = set.layers[slot];
    Layer& outer = set.layers[slot + 1];
    const float start = inner.xLeft;
    const float oldEnd = outer.xRight;
    const float innerWidth = inner.xRight - inner.xLeft;
    const float outerWidth = outer.xRight - outer.xLeft;
    std::swap(inner, outer);
    std::swap(set.layerFlags[slot], set.layerFlags[slot + 1]);
    inner.xLeft = start;
    inner.xRight = start + outerWidth;
    outer.xLeft = inner.xRight;
    outer.xRight = outer.xLeft + innerWidth;
    LayOutward(set, slot + 2, oldEnd, outer.xRight);
    Renumber(set);
    return true;
}

} // namespace zelvin
