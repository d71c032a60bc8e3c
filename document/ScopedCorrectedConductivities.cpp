#include "document/ScopedCorrectedConductivities.h"

#include "document/CZelvinDoc.h"
#include "document/LayerCorrection.h"
#include "document/StorageCoefficient.h"
#include "engine/TempField.h"

namespace zelvin {

ScopedCorrectedConductivities::ScopedCorrectedConductivities(CZelvinDoc& doc) : doc_(doc) {
    Rect& set = doc_.field().layerSet;
    for (int slot = 0; slot < UsedSlots(set); ++slot) {
        const int live = LiveLayerOfSlot(set, slot);
        const LayerCorrection c = ReadLayerCorrection(doc_.companion(), live);
        if (!c.applies())
            continue;
        LayerRecord& layer = set.layers[static_cast<std::size_t>(slot)];
        saved_.push_back({slot, layer.conductivity, layer.storageCoefficient});
        layer.conductivity *= c.factor;
        layer.storageCoefficient =
            StorageCoefficientOf(layer.conductivity, layer.density, layer.specificHeat);
    }
}

ScopedCorrectedConductivities::~ScopedCorrectedConductivities() {
    Rect& set = doc_.field().layerSet;
    for (const Saved& s : saved_) {
        if (!IsUsedSlot(set, s.slot))
            continue;
        LayerRecord& layer = set.layers[static_cast<std::size_t>(s.slot)];
        layer.conductivity = s.conductivity;
        layer.storageCoefficient = s.storageCoefficient;
    }
}

} // namespace zelvin
