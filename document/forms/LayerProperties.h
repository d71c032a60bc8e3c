#pragma once
#include "engine/Layer.h"
#include "engine/LayerFlags.h"

namespace zelvin {

struct Rect;
struct ProcessState;
class CZelvinDoc;
class Host;

// A layer made by a create drag, with its flag bytes, ready for the next free slot.
struct NewLayer {
    Layer record{};
    LayerFlags flags{};
};

// The layer a create drag of `dragWidth` pixels makes (taken as millimetres; the sign is
// ignored): laid against the right edge of the last slot (at 100 for the first layer), one
// division per 5 mm, the material and colour of the selected recent material, internal edges.
// The view and the command line's `new` both use it.
NewLayer MakeNewLayer(const Rect& layerSet, int dragWidth, const ProcessState& state);

// The layer properties flow for slot `slot`: fills the layer dialog from the layer, runs it
// through the host and hands its result to the document (a change or a delete, the layers
// outside moving along). Returns 1 when the layer was changed or deleted, 0 when it was kept
// (or the slot is not in use).
int EditLayerProperties(CZelvinDoc& doc, int slot, Host& host);

// A new layer proposed at slot `slot` (0..layerCount): the material chosen first in the
// material dialog (cancelled, or a row without a name or λ: nothing is inserted), 50 mm,
// laid against the layer inside it. The layer dialog shows it; only its modify button inserts
// it (with what the boxes hold), the layers from `slot` on moving outward. 1 when inserted.
int InsertLayerWithDialog(CZelvinDoc& doc, int slot, Host& host);

} // namespace zelvin
