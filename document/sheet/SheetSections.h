#pragma once
// The sections of the calculation sheet. Each one adds what it has to say to the sheet from
// the inputs (and may add nothing); CalculationSheetBuilder runs them in their order.
// A new section is one function here, one file, and one line in the builder's list.
#include "document/sheet/CalculationSheet.h"
#include "document/sheet/SheetInputs.h"

namespace zelvin {

class SheetContext;

void AddTitleSection(const SheetContext& context, CalculationSheet& sheet);
void AddBasisSection(const SheetContext& context, CalculationSheet& sheet);
void AddOutdoorSection(const SheetContext& context, CalculationSheet& sheet);
void AddLayersSection(const SheetContext& context, CalculationSheet& sheet);
void AddCheckSection(const SheetContext& context, CalculationSheet& sheet);
void AddChartsSection(const SheetContext& context, CalculationSheet& sheet);
void AddWinterSection(const SheetContext& context, CalculationSheet& sheet);
void AddBridgeSection(const SheetContext& context, CalculationSheet& sheet);
void AddConclusionSection(const SheetContext& context, CalculationSheet& sheet);

} // namespace zelvin
