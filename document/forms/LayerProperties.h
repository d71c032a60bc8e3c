#pragma once
#include "engine/LayerRecord.h"

namespace zelvin {

struct Rect;
struct ProcessState;
class Host;

// A layer made by a create drag, with its flag bytes, ready for the next free slot.
struct NewLayer {
    LayerRecord record{};
    LayerFlags flags{};
};

// The layer a create drag of `dragWidth` pixels makes (taken as millimetres; the sign is
// ignored): laid against the right edge of the last slot (at 100 for the first layer), one
// division per 5 mm, the material and colour of the selected recent material, internal edges.
// The view and the command line's `new` both use it.
NewLayer MakeNewLayer(const Rect& layerSet, int dragWidth, const ProcessState& state);

// The layer properties flow for slot `slot`: fills the layer dialog from the layer, runs it
// through the host and applies its result. Returns 1 when the layer was changed or marked
// deleted, 0 when it was kept (or the slot is not in use). Removing a deleted layer, marking
// the document modified and clearing the results are the caller's.
int EditLayerProperties(Rect& layerSet, int slot, Host& host);

} // namespace zelvin
