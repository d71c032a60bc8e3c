#pragma once
// How the commands that write a calculation sheet end: the file written and what they print.
#include "cli/Commands.h"

#include <string>

namespace zelvin {

struct CalculationSheet;

// Writes `sheet` to the file --pdf or --odt names (a refusal with the writer's message when it
// cannot be written). With --json it prints {"file", "format"} and then the keys of `keys`;
// otherwise `verdict` and the line that says where the sheet went.
Outcome WriteSheetOutcome(const CliOptions& options, const CalculationSheet& sheet,
                          const std::string& verdict, const Json& keys);

} // namespace zelvin
