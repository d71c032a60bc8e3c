#include "cli/CliCase.h"

#include "document/BoundaryConditions.h"
#include "document/CommandRegistry.h"
#include "document/WinterSettings.h"
#include "document/commands/CalculationCommands.h"
#include "document/data/CityLookup.h"
#include "document/data/ClimateDatabase.h"
#include "document/forms/BoundaryFields.h"
#include "document/forms/DialogCommands.h"
#include "document/forms/FormText.h"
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

bool CliCase::Execute(std::string_view commandId) {
    if (!IsCommandEnabled(commandId, doc_))
        return false;
    return ExecuteCommand(commandId, doc_, host_);
}

// The choices in the order the dialog takes them (city, orientation, indoor condition, the
// typed figures), set as one boundary edit.
bool CliCase::ConfirmBoundary(const RunChoices& choices) {
    if (!IsCommandEnabled(kCommandBoundaryConditions, doc_))
        return Refuse("zelvin-cli: the document has no layers: there is nothing to calculate");
    const std::shared_ptr<const ClimateDatabase> climate = BoundaryClimate(doc_, host_);
    if (!climate)
        return Refuse();
    BoundaryConditions conditions = BoundaryConditions::AsOpened(field(), *climate);
    if (choices.city) {
        const int city = FindCity(*climate, *choices.city);
        if (city < 0)
            return Refuse("zelvin-cli: no city '" + *choices.city +
                          "' in the climate database (zelvin-cli cities lists them)");
        conditions.ChooseCity(*climate, city);
    }
    if (choices.cityPosition) {
        if (!climate->city(*choices.cityPosition))
            return Refuse("zelvin-cli: no city at position " + std::to_string(*choices.cityPosition) +
                          " in the climate database");
        conditions.ChooseCity(*climate, *choices.cityPosition);
    }
    if (choices.orientation)
        conditions.ChooseOrientation(*climate, *choices.orientation);
    if (choices.indoorCondition) {
        if (const std::string refused = conditions.ChooseIndoorCondition(*climate, *choices.indoorCondition);
            !refused.empty()) {
            ShowMessage(refused, MessageKind::warning);
            return Refuse(
                "zelvin-cli: natural ventilation follows the city's climate: choose a city with --city");
        }
    }
    for (const BoundaryField& f : kBoundaryFields) {
        const auto typed = choices.typed.find(std::string(f.key));
        if (typed == choices.typed.end())
            continue;
        float value = 0;
        if (!ParseFloatField(typed->second, value))
            return Refuse(NotANumberMessage());
        conditions.*f.value = value;
    }
    if (!doc_.SetBoundaryConditions(conditions, *climate))
        return Refuse();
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
