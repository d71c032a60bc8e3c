#include "cli/CorrectedLayers.h"

#include "document/CZelvinDoc.h"
#include "document/DesignInputs.h"

namespace zelvin {

void AddCorrectedLayersAndIndices(Json& out, const CZelvinDoc& doc) {
    const DesignSection section = MakeDesignSection(doc);
    out["layers"] = LayersJson(doc.field(), section);
    AddIndices(out, doc.field(), section);
}

} // namespace zelvin
