#include "cli/CliCase.h"

#include "document/CommandRegistry.h"
#include "document/WinterSettings.h"
#include "document/commands/CalculationCommands.h"
#include "platform/Format.h"

namespace zelvin {

namespace {

thread_local std::vector<std::string> tOpenWarnings;

// The figures a command uses when the companion was refused, named so that a result computed
// with them is never taken for one of the file's.
std::string FallbackText() {
    const WinterSettings defaults;
    return Format(
        "zelvin-cli: 本次计算没有使用该附属数据文件，改用：各层导热系数不作修正（修正系数 a 不计）；"
        "蒸汽渗透系数取材料表的值；冬季计算条件取默认值（室内温度 %g °C，室内相对湿度 %g %%，"
        "室外温度取城市的供暖室外计算温度，目标：%s）；工程信息为空。",
        defaults.indoorTemperature, defaults.indoorHumidity,
        defaults.target == WinterTarget::Comfort ? "基本热舒适" : "防结露");
}

} // namespace

std::vector<std::string> TakeOpenWarnings() {
    std::vector<std::string> taken = std::move(tOpenWarnings);
    tOpenWarnings.clear();
    return taken;
}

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
    // A successful open shows messages only about the companion file.
    std::vector<std::string> shown = TakeMessages();
    if (shown.empty())
        return true;
    if (doc_.companionDropped())
        shown.push_back(FallbackText());
    for (std::string& m : shown)
        tOpenWarnings.push_back(std::move(m));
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
