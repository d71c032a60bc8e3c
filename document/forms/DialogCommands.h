#pragma once
#include <memory>

namespace zelvin {

class CZelvinDoc;
class Host;
struct ClimateDatabase;

// The document's handlers of the commands that run a dialog form.
//
// The host runs a form modally: it calls form.OnInitDialog() once, mirrors the form's
// controls (see DialogForm), and ends with the form's own confirm handler (OnConfirm or, for
// the layer dialog, OnModify), closing only when that returns true; a cancel of the material
// dialog calls MaterialForm::OnCancel(). A missing data file is reported, the host is asked to
// offer saving, and the program ends (Terminate(1)); the command then does nothing more.

// Create-layer command (layer.create): choose the material of the next layers. Reads RecentM.txt
// once per run and Material.txt at every use, toggles the create-layer mode, and stores the
// seven rows into the recent materials on confirmation.
void ChooseLayerMaterial(CZelvinDoc& doc, Host& host);
// The material of layer `slot` chosen in the same dialog, the editing modes left as they are:
// on confirmation the rows are stored as above, and the layer takes the chosen row's name,
// values and colour as one edit of the document. True when the layer changed.
bool ChooseMaterialOfLayer(CZelvinDoc& doc, int slot, Host& host);
// The material dialog alone, the editing modes left as they are: on confirmation the rows are
// stored as above and the chosen row (1..7) is returned; 0 when it was cancelled.
int PickRecentMaterial(CZelvinDoc& doc, Host& host);
// Boundary-conditions command (calc.boundary): reads Solar.bin, fills the boundary form from the
// model and writes it back on confirmation.
void EditBoundaryConditions(CZelvinDoc& doc, Host& host);
// The climate database the boundary conditions are chosen from: the one the process holds,
// else Solar.bin read now (null after a missing file was reported as above).
std::shared_ptr<const ClimateDatabase> BoundaryClimate(CZelvinDoc& doc, Host& host);

} // namespace zelvin
