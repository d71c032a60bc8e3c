#include "cli/CorrectedLayers.h"

#include "document/CZelvinDoc.h"
#include "document/LayerCorrection.h"
#include "document/ScopedCorrectedConductivities.h"
#include "engine/TempField.h"

#include <vector>

namespace zelvin {

void AddCorrectedLayersAndIndices(Json& out, CZelvinDoc& doc) {
    const Rect& set = doc.field().layerSet;
    std::vector<float> entered;
    std::vector<LayerCorrection> corrections;
    for (int slot = 0; slot < UsedSlots(set); ++slot) {
        entered.push_back(set.layers[static_cast<std::size_t>(slot)].conductivity);
        corrections.push_back(ReadLayerCorrection(doc.companion(), LiveLayerOfSlot(set, slot)));
    }
    {
        const ScopedCorrectedConductivities corrected(doc);
        out["layers"] = LayersJson(doc.field());
        AddIndices(out, doc.field());
    }
    Json& layers = out["layers"];
    // LayersJson lists the used slots in order (deleted ones are not there once a document
    // has been read or saved).
    for (std::size_t i = 0; i < layers.size() && i < corrections.size(); ++i) {
        const LayerCorrection& c = corrections[i];
        if (!(c.factor > 0))
            continue;
        layers[i]["correctionFactor"] = Number(c.factor);
        layers[i]["useCorrection"] = c.use;
        if (c.applies()) {
            layers[i]["calculationConductivity"] = layers[i]["conductivity"];
            layers[i]["conductivity"] = Number(entered[i]);
        }
    }
}

} // namespace zelvin
