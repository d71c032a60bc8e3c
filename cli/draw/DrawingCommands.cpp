#include "cli/draw/DrawingCommands.h"

namespace zelvin {

Outcome RunDrawingCommand(const CliOptions& options, const CliContext& context) {
    if (options.command == "chart")
        return RunChartCommand(options, context);
    if (options.command == "report")
        return RunReportCommand(options, context);
    if (options.command == "project")
        return RunProjectReportCommand(options, context);
    if (options.command == "bridge")
        return RunBridgePictureCommand(options, context);
    return Outcome::Refused("zelvin-cli: '" + options.command + "' is not a drawing command\n");
}

} // namespace zelvin
