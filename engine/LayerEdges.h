#pragma once
#include "engine/Layer.h"

#include <string_view>

namespace zelvin {

// Edge condition kinds of a layer edge.
enum EdgeKind : int {
    kEdgeInternal = 0,
    kEdgeFirstKind = 1,
    kEdgeSecondKind = 2,
    kEdgeThirdKind = 3,
    kEdgeUnknown = 4
};

// Kind of an edge from its name: the first of "内", "一", "二", "三" found in it decides
// (0, 1, 2, 3); none of them gives 4.
int EdgeKindFromName(std::string_view utf8);

// The edge bookkeeping done when a layer is confirmed in the layer dialog: derive each edge's
// kind from its name, set its value and parameters by kind, then make the room side of the
// first layer and the outdoor side of the last layer surface edges (kind 3).
void NormaliseLayerEdges(Layer& layer, bool isFirst, bool isLast);

// The leading number of an edge value text (blanks and a sign allowed before it), 0 when there
// is none. Independent of the process locale.
float LeadingNumber(std::string_view text);

} // namespace zelvin
