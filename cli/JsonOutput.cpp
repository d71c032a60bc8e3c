#include "cli/JsonOutput.h"

#include "document/BoundaryConditions.h"
#include "document/forms/BoundaryFields.h"

#include "cli/CliOptions.h"
#include "document/CZelvinDoc.h"
#include "engine/IndoorCondition.h"
#include "engine/RunResult.h"
#include "engine/SteadyIndices.h"
#include "platform/Gbk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zelvin {

Json Number(float value) {
    if (!std::isfinite(value))
        return nullptr;
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc())
        return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

Json Number(double value) {
    if (!std::isfinite(value))
        return nullptr;
    return value;
}

Json LayersJson(const TempField& field, const DesignSection& section) {
    Json layers = Json::array();
    const SteadyIndices s = ComputeSteadyIndices(field, section);
    for (int i = 0; i < s.layerCount; ++i) {
        const Layer& l = field.layerSet.layers[i];
        const DesignLayer& design = section.at(i);
        const float thickness = l.xRight - l.xLeft;
        Json j;
        j["name"] = l.materialName;
        j["thicknessMm"] = Number(thickness);
        j["divisions"] = l.divisions;
        j["conductivity"] = Number(l.conductivity);
        j["density"] = Number(l.density);
        j["specificHeat"] = Number(l.specificHeat);
        j["storageCoefficient"] = Number(design.storageCoefficient);
        j["R"] = Number(s.layers[i].R);
        j["RS"] = Number(s.layers[i].RS);
        // λ as entered above; the factor and λc where the layer has one.
        if (design.factor > 0) {
            j["correctionFactor"] = Number(design.factor);
            j["useCorrection"] = design.factorInUse;
            if (design.factorInUse)
                j["calculationConductivity"] = Number(design.conductivity);
            if (!design.factorSource.empty()) {
                j["correctionFactorSource"] = design.factorSource;
                j["correctionFactorConfidence"] = design.factorConfidence;
            }
        }
        layers.push_back(std::move(j));
    }
    return layers;
}

void AddIndices(Json& out, const TempField& field, const DesignSection& section) {
    const SteadyIndices s = ComputeSteadyIndices(field, section);
    out["R0"] = Number(s.R0);
    out["K"] = Number(s.K);
    out["D"] = Number(s.D);
    out["columnCount"] = field.columnCount;
}

std::string StoredIndoorWord(const TempField& field) {
    return IsAirConditionedRoom(field) ? "ac" : "natural";
}

Json BoundaryJson(const CZelvinDoc& doc, const std::string& indoor) {
    const TempField& f = doc.field();
    Json b;
    b["city"] = doc.cityName;
    b["cityIndex"] = f.cityIndex;
    const int dir = f.SunDirection;
    b["orientation"] = (dir >= 0 && dir <= 4) ? Json(OrientationWord(dir)) : Json(nullptr);
    b["indoor"] = indoor;
    const BoundaryConditions stored = BoundaryConditions::Stored(f);
    for (const BoundaryField& field : kBoundaryFields)
        b[std::string(field.key)] = Number(stored.*field.value);
    return b;
}

Json SeriesStatsJson(const SeriesStats& stats) {
    static const char* names[kSeriesCount] = {"innerSurface", "outerSurface", "indoorAir", "outdoorAir",
                                              "solAir",       "innerFlow",    "outerFlow"};
    Json out;
    for (int s = 0; s < kSeriesCount; ++s) {
        Json j;
        j["max"] = Number(stats[s][kMax]);
        j["min"] = Number(stats[s][kMin]);
        j["midRange"] = Number(stats[s][kMidRange]);
        j["mean"] = Number(stats[s][kMean]);
        out[names[s]] = std::move(j);
    }
    return out;
}

Json ExtremeTimesJson(const ExtremeTimes& extremeTimes) {
    static const char* names[14] = {"innerSurfaceMax", "outerSurfaceMax", "solAirMax",    "innerSurfaceMin",
                                    "outerSurfaceMin", "solAirMin",       "indoorAirMax", "outdoorAirMax",
                                    "indoorAirMin",    "outdoorAirMin",   "innerFlowMax", "outerFlowMax",
                                    "innerFlowMin",    "outerFlowMin"};
    Json times;
    for (int i = 0; i < 14; ++i)
        times[names[i]] = Number(extremeTimes[i]);
    return times;
}

Json DailyHeatJson(const std::array<float, 2>& dailyHeat) {
    Json heat;
    heat["inner"] = Number(dailyHeat[0]);
    heat["outer"] = Number(dailyHeat[1]);
    return heat;
}

namespace {

Json AttenuationEntry(const std::optional<AttenuationResult>& entry, bool withMaximum) {
    if (!entry)
        return nullptr;
    const AttenuationResult& r = *entry;
    Json j;
    j["lagMinutes"] = r.lagMinutes < 0 ? Json(nullptr) : Json(r.lagMinutes);
    j["factor"] = r.factorInfinite ? Json(nullptr) : Number(r.factor);
    if (withMaximum)
        j["innerSurfaceMax"] = Number(r.innerSurfaceMaximum);
    return j;
}

} // namespace

Json AttenuationJson(const RunResult& result) {
    Json a;
    a["envelope"] = AttenuationEntry(result.envelope, false);
    a["innerSurface"] = AttenuationEntry(result.innerSurface, false);
    a["twoWay"] = AttenuationEntry(result.twoWay, true);
    return a;
}

void AddDayResults(Json& out, const RunResult& result) {
    out["seriesStats"] = SeriesStatsJson(result.seriesStats);
    out["extremeTimes"] = ExtremeTimesJson(result.extremeTimes);
    out["dailyHeat"] = DailyHeatJson(result.dailyHeat);
    out["attenuation"] = AttenuationJson(result);
    out["periodicResidual"] = Number(result.periodicResidual);
}

} // namespace zelvin
