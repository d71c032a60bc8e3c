#pragma once
#include "engine/Layer.h"
#include "engine/LayerFlags.h"

namespace zelvin {

struct Rect;

// Edits of the layer set that keep the section whole: every layer outside the edited one
// moves along by the change, so layers that touched before still touch (exactly, not only
// within the geometric check's tolerance). A gap or an overlap that was there before is
// carried along unchanged. Each returns false, changing nothing, for a slot out of range or
// a full set. The position flags are renumbered in slot order afterwards.

// Slot `slot` takes `record`; the layers outside move by the change of its outer edge.
bool ChangeLayerInPlace(Rect& set, int slot, const Layer& record);
// `record` goes in at slot `slot` (0..layerCount), laid against the layer inside it (at the
// inner edge of the section for slot 0, at 100 mm in an empty set) with its own thickness;
// the layers from `slot` on move outward by that thickness.
bool InsertLayerAt(Rect& set, int slot, const Layer& record, const LayerFlags& flags);
// Removes slot `slot`; the layers outside move inward by its thickness.
bool DeleteLayerAt(Rect& set, int slot);
// Swaps slot `slot` with its neighbour `slot + 1`, the pair laid from the inner edge of the
// pair; the layers outside stay where they are.
bool SwapWithOuterNeighbour(Rect& set, int slot);

} // namespace zelvin
