#pragma once
#include "cli/JsonOutput.h"

namespace zelvin {

class CZelvinDoc;

// "layers" and the indices of the document as the calculation sees them: R, RS, R0, K and D
// with λc = a·λ where the layer's correction is ticked. Such a layer keeps "conductivity" as
// entered and adds "correctionFactor", "useCorrection" and "calculationConductivity"; a layer
// with a factor that is not ticked adds the first two.
void AddCorrectedLayersAndIndices(Json& out, const CZelvinDoc& doc);

} // namespace zelvin
