#pragma once
#include "document/sheet/CalculationSheet.h"
#include "document/sheet/SheetInputs.h"

#include <string>

namespace zelvin {

class CZelvinDoc;
struct ProcessState;

// The calculation sheet of a document: title block, basis, outdoor conditions, layers and
// indices, and for a computed document the check, the charts and the conclusion.
CalculationSheet BuildCalculationSheet(const SheetInputs& inputs);

// The usual inputs of a document: its project fields, this program's version, today's date
// and the description of the climate database in the state's data folder.
SheetInputs DefaultSheetInputs(const CZelvinDoc& doc);

// One sentence on where the climate database comes from: the source record Solar.bin carries
// after its end record when it has one, else a sentence that says the source is not recorded.
std::string ClimateSourceText(const ProcessState& state);

// The program's version, e.g. "1.0".
std::string ProgramVersion();

} // namespace zelvin
