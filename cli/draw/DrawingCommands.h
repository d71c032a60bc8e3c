#pragma once
// The commands of zelvin-cli that draw with Qt. They live in the drawing program only, so that
// zelvin-cli itself loads no Qt.
#include "cli/Commands.h"

namespace zelvin {

Outcome RunChartCommand(const CliOptions& options, const CliContext& context);
Outcome RunReportCommand(const CliOptions& options, const CliContext& context);
Outcome RunProjectReportCommand(const CliOptions& options, const CliContext& context);
Outcome RunBridgePictureCommand(const CliOptions& options, const CliContext& context);

// Runs the drawing command options.command names (IsDrawingCommand).
Outcome RunDrawingCommand(const CliOptions& options, const CliContext& context);

} // namespace zelvin
