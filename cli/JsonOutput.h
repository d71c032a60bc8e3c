#pragma once
// The fixed JSON keys of zelvin-cli (listed in docs/cli.md): the model's figures as objects.
#include <nlohmann/json.hpp>

#include "engine/TempField.h"

#include <array>
#include <string>

namespace zelvin {

class CZelvinDoc;
class TempField;
struct RunResult;

using Json = nlohmann::ordered_json;

// A 32-bit model value as the shortest decimal that reads back as the same float; null
// for a value that is not a finite number.
Json Number(float value);
Json Number(double value);

// "layers" of the design section: name, thicknessMm, divisions, conductivity (as entered),
// density, specificHeat, storageCoefficient, R, RS (of λc); a layer with a correction factor
// adds correctionFactor and useCorrection, and calculationConductivity while it is in use.
Json LayersJson(const TempField& field, const DesignSection& section);
// R0, K, D (of the design section) and columnCount added to `out`.
void AddIndices(Json& out, const TempField& field, const DesignSection& section);
// "boundary": city, cityIndex, orientation, indoor, innerCoefficient, outerCoefficient,
// absorptance, outdoorMean, outdoorAmplitude, indoorMean, indoorAmplitude.
// `indoor` is "ac" or "natural".
Json BoundaryJson(const CZelvinDoc& doc, const std::string& indoor);
// The indoor condition as the boundary form derives it from the stored indoor air.
std::string StoredIndoorWord(const TempField& field);
Json SeriesStatsJson(const SeriesStats& stats);
Json ExtremeTimesJson(const ExtremeTimes& times);
Json DailyHeatJson(const std::array<float, 2>& dailyHeat);
// "attenuation": envelope, innerSurface, twoWay (null when the day does not offer the wave).
Json AttenuationJson(const RunResult& result);
// Every result of a run: seriesStats, extremeTimes, dailyHeat, attenuation and
// periodicResidual, added to `out`.
void AddDayResults(Json& out, const RunResult& result);

} // namespace zelvin
