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
bool CheckProject(const std::string& path, const CliContext& context, Project& project, std::string& zone,
                  std::vector<ConstructionResult>& results, std::string& refusal);
// {"zone", "passed", "constructions": [{"name", "kind", "K", "D", "passed", "checks": [...]}]}.
Json ProjectCheckJson(const std::string& zone, const std::vector<ConstructionResult>& results);
// The summary as text: each construction, each check with its figure, margin and verdict.
std::string ProjectCheckText(const Project& project, const std::string& zone,
                             const std::vector<ConstructionResult>& results);

} // namespace zelvin
