#include "document/commands/BuiltInCommands.h"

#include "document/CommandRegistry.h"
#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/commands/ConstructionCommands.h"
#include "document/commands/FourierCommands.h"
#include "document/commands/WinterCommands.h"

namespace zelvin {

void AddBuiltInCommands(CommandRegistry& registry) {
    registry.AddMenu(kConstructionMenu, 40);
    registry.AddMenu(kAnalysisMenu, 50);
    AddConstructionCommands(registry);
    AddCalculationCommands(registry);
    AddChartCommands(registry);
    AddFourierCommands(registry);
    AddWinterCommands(registry);
}

} // namespace zelvin
