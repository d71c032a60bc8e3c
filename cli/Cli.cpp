#include "cli/CliCase.h"
#include "cli/Commands.h"

#include "document/io/UserDataFolder.h"

#include "document/CZelvinDoc.h"
#include "document/io/AtomicFile.h"
#include "document/io/CompanionFile.h"
#include "document/sheet/ProjectFields.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace zelvin {

std::string JsonText(const Json& json) {
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string FloatText(float value) {
    if (!std::isfinite(value))
        return {};
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return {};
    return std::string(buffer, end);
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& error) {
    const FileStatus status = WriteFileAtomically(path, bytes);
    if (!status) {
        error = status.message;
        return false;
    }
    return true;
}

namespace {

Outcome UsageError(const std::string& error) {
    Outcome o;
    o.exitCode = 2;
    o.err = "zelvin-cli: " + error + "\n\n" + UsageText();
    return o;
}

// Both paths name one file, existing or to be made.
bool SameTarget(const std::string& a, const std::string& b) {
    if (SameExistingFile(a, b))
        return true;
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(a, ea), cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

// An output file that is one of the files the command reads (the document, or the document
// --save writes) would destroy it: refused before anything is computed or written. So is one
// that is a file the program keeps beside a document: its companion, and the text report a
// saving command writes.
std::string OutputOverInput(const CliOptions& options) {
    std::vector<std::string> inputs;
    if (options.command == "project" && options.positional.size() > 1)
        inputs.push_back(options.positional[1]);
    else if (options.command != "new" && !options.positional.empty())
        inputs.push_back(options.positional[0]);
    if (options.save)
        inputs.push_back(*options.save);
    std::vector<std::string> documents = inputs;
    if (options.command == "new" && !options.positional.empty())
        documents.push_back(options.positional[0]);
    const bool saves = options.command == "new" || options.command == "edit" || options.save;
    for (const std::optional<std::string>* output :
         {&options.report, &options.csv, &options.png, &options.svg, &options.pdf, &options.odt, &options.idf,
          &options.gbxml}) {
        if (!*output)
            continue;
        for (const std::string& input : inputs)
            if (SameExistingFile(**output, input))
                return "zelvin-cli: the output file " + **output + " is the document " + input +
                       ": it would be destroyed, nothing was written\n";
        for (const std::string& document : documents) {
            if (SameTarget(**output, CompanionFile::PathFor(document)))
                return "zelvin-cli: the output file " + **output + " is the companion file of the document " +
                       document + ": it would be destroyed, nothing was written\n";
            if (saves && SameTarget(**output, CZelvinDoc::ReportPathFor(document)))
                return "zelvin-cli: the output file " + **output +
                       " is the text report saved with the document " + document +
                       ": one would overwrite the other, nothing was written\n";
        }
    }
    return {};
}

// A 工程信息 text longer than a field holds is refused, as the window's boxes refuse it.
std::string OverlongProjectOption(const ProjectOptions& p) {
    ProjectFields typed;
    typed.name = p.name.value_or("");
    typed.site = p.site.value_or("");
    typed.component = p.component.value_or("");
    typed.organisation = p.organisation.value_or("");
    typed.designer = p.designer.value_or("");
    typed.checker = p.checker.value_or("");
    typed.reviewer = p.reviewer.value_or("");
    typed.approver = p.approver.value_or("");
    typed.date = p.date.value_or("");
    const std::string labels = typed.OverlongFields();
    if (labels.empty())
        return {};
    return "zelvin-cli: " + labels + " 不能长于 " + std::to_string(ProjectFields::kMaxCharacters) +
           " 个字符，什么也没有写\n";
}

} // namespace

void WriteStream(std::FILE* stream, const std::string& text) {
    if (!text.empty())
        std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

void WriteOutcome(const Outcome& outcome) {
    WriteStream(stdout, outcome.out);
    WriteStream(stderr, outcome.err);
}

std::string ProgramFolder(const char* argv0) {
    char buffer[PATH_MAX];
    std::string path;
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0)
        path.assign(buffer, static_cast<std::size_t>(n));
    else if (argv0)
        path = argv0;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "./";
    return path.substr(0, slash + 1);
}

namespace {

Outcome RunCommand(const std::vector<std::string>& args, const std::string& programFolder,
                   CliHandler drawing) {
    if (args.empty())
        return UsageError("no command given");
    if (args[0] == "--help" || args[0] == "-h") {
        Outcome o;
        o.out = UsageText();
        return o;
    }
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.ok)
        return UsageError(parsed.error);
    const CliOptions& options = parsed.options;
    if (std::string refusal = OutputOverInput(options); !refusal.empty())
        return Outcome::Refused(std::move(refusal));
    if (std::string refusal = OverlongProjectOption(options.project); !refusal.empty())
        return Outcome::Refused(std::move(refusal));

    CliContext context;
    context.dataDirectory = options.dataDir ? *options.dataDir : programFolder;
    if (context.dataDirectory.empty())
        context.dataDirectory = "./";
    if (context.dataDirectory.back() != '/')
        context.dataDirectory += '/';
    // With --data-dir every file is in that folder; otherwise the user's own files are where the
    // desktop program keeps them.
    context.userDataDirectory = options.dataDir ? context.dataDirectory : DefaultUserDataFolder();
    if (context.userDataDirectory.empty())
        context.userDataDirectory = context.dataDirectory;

    const std::string& c = options.command;
    if (c == "help") {
        Outcome o;
        o.out = options.positional.empty() ? UsageText() : HelpText(options.positional[0]);
        return o;
    }
    if (c == "new")
        return RunNewCommand(options, context);
    if (c == "edit")
        return RunEditCommand(options, context);
    if (c == "show")
        return RunShowCommand(options, context);
    if (c == "kd")
        return RunKdCommand(options, context);
    if (c == "cities")
        return RunCitiesCommand(options, context);
    if (c == "run")
        return RunRunCommand(options, context);
    if (IsDrawingCommand(options)) {
        if (!drawing)
            return Outcome::Refused("zelvin-cli: '" + c + "' draws, and this program has no drawing\n");
        return drawing(options, context);
    }
    if (c == "fourier")
        return RunFourierCommand(options, context);
    if (c == "harmonic")
        return RunHarmonicCommand(options, context);
    if (c == "series")
        return RunSeriesCommand(options, context);
    if (c == "sweep")
        return RunSweepCommand(options, context);
    if (c == "check")
        return RunCheckCommand(options, context);
    if (c == "materials")
        return RunMaterialsCommand(options, context);
    if (c == "winter")
        return RunWinterCommand(options, context);
    if (c == "condensation")
        return RunCondensationCommand(options, context);
    if (c == "project")
        return RunProjectCommand(options, context);
    if (c == "size")
        return RunSizeCommand(options, context);
    if (c == "zone")
        return RunZoneCommand(options, context);
    if (c == "bridge")
        return RunBridgeCommand(options, context);
    if (c == "bridge-template")
        return RunBridgeTemplateCommand(options, context);
    return UsageError("unknown command '" + c + "'");
}

} // namespace

Outcome RunCli(const std::vector<std::string>& args, const std::string& programFolder, CliHandler drawing) {
    TakeOpenWarnings();
    Outcome o = RunCommand(args, programFolder, std::move(drawing));
    // What the opens said about the companion comes first, whatever the command printed.
    if (std::vector<std::string> warnings = TakeOpenWarnings(); !warnings.empty())
        o.err = JoinMessages(warnings) + (o.err.empty() ? "" : "\n") + o.err;
    return o;
}

} // namespace zelvin
