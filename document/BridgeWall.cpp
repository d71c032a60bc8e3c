#include "document/BridgeWall.h"

#include "document/CZelvinDoc.h"
#include "document/WinterCheck.h"

namespace zelvin {

bool BridgeWallOfDocument(const CZelvinDoc& doc, std::vector<BridgeWallLayer>& layers, std::string& error) {
    // The winter checks' section: the same order, thicknesses and corrected conductivities.
    const VapourPermeabilityTable noVapour;
    WinterSection section;
    if (!BuildWinterSection(doc.field(), doc.companion(), noVapour, section, error))
        return false;
    layers.clear();
    for (const WinterLayer& l : section.layers)
        layers.push_back({l.name, l.thickness * 1000, l.conductivity});
    if (layers.empty()) {
        error = "墙体没有构造层";
        return false;
    }
    return true;
}

} // namespace zelvin
