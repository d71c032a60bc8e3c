#pragma once
// A document's section as the wall of a thermal-bridge template: its layers from the room
// outward with λc = a·λ where the layer's correction is ticked.
#include "bridge/BridgeTemplates.h"

#include <string>
#include <vector>

namespace zelvin {

class CZelvinDoc;

// False with a message (Chinese) when the section has no layers or they do not touch.
bool BridgeWallOfDocument(const CZelvinDoc& doc, std::vector<BridgeWallLayer>& layers, std::string& error);

} // namespace zelvin
