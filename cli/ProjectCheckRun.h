#pragma once
// A project's checks as `project check` runs them, for the commands that print or draw them.
#include "cli/Commands.h"
#include "document/EnvelopeCheck.h"
#include "document/Project.h"

#include <string>
#include <vector>

namespace zelvin {

// Reads the project at `path` and checks every construction (a section that does not open is a
// failed row with the reason). False with `refusal` when the project or the data cannot be read.
struct ProjectCheckRun {
    Project project;
    std::string zone;     // "2B"; empty when unknown
    std::string zoneNote; // where the zone comes from
    std::vector<ConstructionResult> results;
};
bool CheckProject(const std::string& path, const CliContext& context, ProjectCheckRun& run,
                  std::string& refusal);
// The summary as text: each construction, each check with its figure, margin and verdict.
std::string ProjectCheckText(const ProjectCheckRun& run);

} // namespace zelvin
