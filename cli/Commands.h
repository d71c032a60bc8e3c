#pragma once
// The commands of zelvin-cli. Each takes the parsed command line and the data folder and
// returns what to print and the exit code; none prompts.
#include "cli/CliCase.h"
#include "cli/CliOptions.h"
#include "cli/JsonOutput.h"
#include "document/WinterSettings.h"

#include <cstdio>
#include <optional>
#include <string>

namespace zelvin {

struct CliContext {
    std::string dataDirectory;     // ends with '/'
    std::string userDataDirectory; // the user's own files (user library); ends with '/'
};

Outcome RunNewCommand(const CliOptions& options, const CliContext& context);
Outcome RunEditCommand(const CliOptions& options, const CliContext& context);
Outcome RunShowCommand(const CliOptions& options, const CliContext& context);
Outcome RunKdCommand(const CliOptions& options, const CliContext& context);
Outcome RunCitiesCommand(const CliOptions& options, const CliContext& context);
Outcome RunRunCommand(const CliOptions& options, const CliContext& context);
Outcome RunFourierCommand(const CliOptions& options, const CliContext& context);
Outcome RunHarmonicCommand(const CliOptions& options, const CliContext& context);
Outcome RunSeriesCommand(const CliOptions& options, const CliContext& context);
Outcome RunSweepCommand(const CliOptions& options, const CliContext& context);
Outcome RunCheckCommand(const CliOptions& options, const CliContext& context);
Outcome RunMaterialsCommand(const CliOptions& options, const CliContext& context);
Outcome RunWinterCommand(const CliOptions& options, const CliContext& context);
Outcome RunCondensationCommand(const CliOptions& options, const CliContext& context);
Outcome RunProjectCommand(const CliOptions& options, const CliContext& context);
Outcome RunSizeCommand(const CliOptions& options, const CliContext& context);
Outcome RunProjectExport(const CliOptions& options, const CliContext& context);
Outcome RunZoneCommand(const CliOptions& options, const CliContext& context);
Outcome RunBridgeCommand(const CliOptions& options, const CliContext& context);
Outcome RunBridgeTemplateCommand(const CliOptions& options, const CliContext& context);

// The drawing program's file name; it sits beside zelvin-cli.
inline constexpr const char* kDrawingProgramName = "zelvin-cli-draw";

// A command's handler.
using CliHandler = Outcome (*)(const CliOptions& options, const CliContext& context);

// The whole program: parse, dispatch, usage. `programFolder` ends with '/'. The drawing
// commands (IsDrawingCommand) go to `drawing`, which only the drawing program has.
Outcome RunCli(const std::vector<std::string>& args, const std::string& programFolder,
               CliHandler drawing = nullptr);

// The folder of the running program file, with a final '/' (argv[0] when /proc is missing).
std::string ProgramFolder(const char* argv0);

// Writes a text to a stream, flushed (nothing for an empty text).
void WriteStream(std::FILE* stream, const std::string& text);
// Writes a command's outcome to stdout and stderr, in that order.
void WriteOutcome(const Outcome& outcome);

// Helpers shared by the commands.
// The winter options (--ti, --rh, --te, --target, --allowed-moisture, --kind) applied to the
// winter conditions; the refusal when one of them is wrong (nothing changed then).
std::optional<Outcome> ApplyWinterOptions(const CliOptions& options, WinterSettings& settings);
// Everything a computed case tells, as `run --json` prints it.
Json RunResultJson(CliCase& c);
// A JSON document or the text as printed, with a final line break.
std::string JsonText(const Json& json);
// The shortest decimal text that reads back as the same float ("" for a non-finite value in
// CSV, where an empty field means no value).
std::string FloatText(float value);
// Writes bytes to a file atomically; the refusal says which file and why.
bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& error);

} // namespace zelvin
