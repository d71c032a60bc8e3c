#pragma once
#include <string_view>
// The winter checks of the analysis menu: the winter calculation conditions, the winter
// insulation check with surface condensation, and the internal condensation check with its
// chart.
#include "analysis/CondensationChart.h"
#include "document/WinterCheck.h"

#include <string>

namespace zelvin {

class CommandRegistry;
class CZelvinDoc;
class DrawingSurface;

inline constexpr std::string_view kCommandWinterConditions = "winter.conditions";
inline constexpr std::string_view kCommandWinterInsulation = "winter.insulation";
inline constexpr std::string_view kCommandInternalCondensation = "winter.condensation";
inline constexpr std::string_view kCommandCondensationByThickness = "winter.condensation-by-thickness";

void AddWinterCommands(CommandRegistry& registry);

// The case of the document as its winter conditions give it (data from the data folder of the
// document's process state); false with a message when it cannot be put together.
bool PrepareDocumentWinterCase(const CZelvinDoc& doc, WinterData& data, WinterCase& winter,
                               std::string& error);

// The city the document's winter case is for (see WinterCityKey); empty for none.
std::string DocumentWinterCity(const CZelvinDoc& doc);

// The condensation chart of a computed case on a surface.
void DrawDocumentCondensationChart(DrawingSurface& surface, const WinterCase& winter,
                                   const CondensationResult& r, CondensationAxis axis);

} // namespace zelvin
