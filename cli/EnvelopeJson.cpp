#include "cli/EnvelopeJson.h"
#include "cli/ResultJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zelvin {

namespace {

bool ParsePositive(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out) &&
           out > 0;
}

} // namespace

Json CheckRowsJson(const ConstructionResult& result) {
    Json list = Json::array();
    for (const CheckRow& row : result.checks)
        list.push_back(Json(row));
    return list;
}

std::optional<CheckSelection> ParseCheckSelection(const std::string& list, std::string& why) {
    CheckSelection s{false, false, false, false};
    for (const std::string& word : SplitAtCommas(list)) {
        if (word == "summer")
            s.summer = true;
        else if (word == "winter")
            s.winter = true;
        else if (word == "condensation")
            s.condensation = true;
        else if (word == "energy")
            s.energy = true;
        else {
            why = "--checks takes a list of summer, winter, condensation, energy, not '" + word + "'";
            return std::nullopt;
        }
    }
    return s;
}

bool OrientationsFromList(const std::string& list, std::vector<int>& out, std::string& why) {
    out.clear();
    for (const std::string& word : SplitAtCommas(list)) {
        const std::optional<int> o = OrientationFromKey(word);
        if (!o) {
            why = "--orientations takes a list of east, south, west, north (roof for a roof), not '" + word +
                  "'";
            return false;
        }
        out.push_back(*o);
    }
    return true;
}

bool ConstructionFromOptions(const CliOptions& options, int defaultIndoor, ProjectConstruction& out,
                             std::string& why) {
    const std::string kindWord = options.kind ? *options.kind : "wall";
    const std::optional<ConstructionKind> kind = KindFromWord(kindWord);
    if (!kind) {
        why = "--kind must be one of " + KindWordList() + ", not '" + kindWord + "'";
        return false;
    }
    out.kind = *kind;
    if (options.orientations) {
        if (!OrientationsFromList(*options.orientations, out.orientations, why))
            return false;
    } else {
        out.orientations = DefaultOrientations(out.kind);
    }
    if (!OrientationsFit(out.kind, out.orientations, why))
        return false;
    out.indoorCondition = options.run.indoorCondition ? *options.run.indoorCondition : defaultIndoor;
    if (options.limit) {
        double v = 0;
        if (!ParsePositive(*options.limit, v)) {
            why = "--limit must be a positive number, not '" + *options.limit + "'";
            return false;
        }
        out.limit = TypedLimit{v, options.limitNote.value_or("")};
    } else if (options.limitNote) {
        why = "--limit-note goes with --limit";
        return false;
    }
    return true;
}

bool LoadEnvelopeCheck(const CliContext& context, EnvelopeCheck& check, std::string& error) {
    const std::string userLibrary =
        context.userDataDirectory.empty() ? std::string() : context.userDataDirectory + "UserMaterial.txt";
    if (!check.Load(context.dataDirectory, userLibrary, error)) {
        error = "zelvin-cli: " + error + "\n";
        return false;
    }
    return true;
}

} // namespace zelvin
