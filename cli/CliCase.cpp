#include "cli/CliCase.h"

#include "document/CommandRegistry.h"
#include "document/commands/CalculationCommands.h"

namespace zelvin {

std::string JoinMessages(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& m : messages) {
        if (!text.empty())
            text += "\n";
        text += m;
        text += "\n";
    }
    return text;
}

CliCase::CliCase(const std::string& dataDirectory) : doc_(state_) {
    state_.SetDataDirectory(dataDirectory);
}

std::vector<std::string> CliCase::TakeMessages() {
    const auto& all = recorder_.messages();
    std::vector<std::string> taken(all.begin() + static_cast<std::ptrdiff_t>(taken_), all.end());
    taken_ = all.size();
    return taken;
}

bool CliCase::Refuse(std::string reason) {
    std::vector<std::string> shown = TakeMessages();
    if (!reason.empty())
        shown.push_back(std::move(reason));
    if (shown.empty()) // a step gave up without saying why: say at least that it did
        shown.push_back("zelvin-cli: " + doc_.pathName() + ": the command did not complete");
    refusal_ = JoinMessages(shown);
    return false;
}

bool CliCase::Open(const std::string& path) {
    if (!doc_.OnOpenDocument(path))
        return Refuse();
    return true;
}

bool CliCase::Execute(int commandId) {
    if (!IsCommandEnabled(commandId, doc_))
        return false;
    return ExecuteCommand(commandId, doc_, host_);
}

bool CliCase::ConfirmBoundary(const RunChoices& choices) {
    if (!IsCommandEnabled(kCommandBoundaryConditions, doc_))
        return Refuse("zelvin-cli: the document has no layers: there is nothing to calculate");
    host_.SetChoices(choices);
    Execute(kCommandBoundaryConditions);
    if (terminated())
        return Refuse();
    if (!host_.boundaryConfirmed())
        return Refuse(host_.refusal());
    return true;
}

bool CliCase::Compute() {
    if (!IsCommandEnabled(kCommandTemperature, doc_))
        return Refuse("zelvin-cli: the boundary conditions have not been confirmed");
    Execute(kCommandTemperature);
    if (terminated() || field().fieldComputed != 1)
        return Refuse();
    return true;
}

bool CliCase::OpenAndCompute(const std::string& path, const RunChoices& choices) {
    if (!Open(path) || !ConfirmBoundary(choices))
        return false;
    TakeMessages(); // the boundary dialog shows nothing on the way to a confirmation
    return Compute();
}

} // namespace zelvin
