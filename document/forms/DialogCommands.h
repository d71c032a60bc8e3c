#pragma once

namespace zelvin {

class CZelvinDoc;
class Host;

// The document's handlers of the commands that run a dialog form.
// Create-layer command (32771): choose the material of the next layers.
void ChooseLayerMaterial(CZelvinDoc& doc, Host& host);
// Boundary-conditions command (32781).
void EditBoundaryConditions(CZelvinDoc& doc, Host& host);

} // namespace zelvin
