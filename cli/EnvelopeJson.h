#pragma once
// The JSON and the text lines of the envelope checks, shared by `project check` and `size`.
#include "cli/Commands.h"
#include "document/EnvelopeCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvin {

// The checks of a construction as a list (each row by to_json, ResultJson.h).
Json CheckRowsJson(const ConstructionResult& result);
// The checks a --checks list names, refused with a usage message for an unknown word.
std::optional<CheckSelection> ParseCheckSelection(const std::string& list, std::string& why);
// The orientations an --orientations list names (east, south, west, north, roof), refused with a
// usage message for an unknown word.
bool OrientationsFromList(const std::string& list, std::vector<int>& out, std::string& why);
// The project's construction options: --kind, --orientations, --indoor, --limit, --limit-note;
// `defaultIndoor` when --indoor is absent. Refused with a usage message.
bool ConstructionFromOptions(const CliOptions& options, int defaultIndoor, ProjectConstruction& out,
                             std::string& why);
// The envelope data of the data folder, or the refusal.
bool LoadEnvelopeCheck(const CliContext& context, EnvelopeCheck& check, std::string& error);

} // namespace zelvin
