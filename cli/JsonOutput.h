#pragma once
// The fixed JSON keys of zelvin-cli (listed in docs/cli.md): the model's figures as objects.
#include <nlohmann/json.hpp>

#include <string>

namespace zelvin {

class CZelvinDoc;
class TempField;

using Json = nlohmann::ordered_json;

// A 32-bit model value as the shortest decimal that reads back as the same float; null
// for a value that is not a finite number.
Json Number(float value);
Json Number(double value);

// "layers": name, thicknessMm, divisions, conductivity, density, specificHeat,
// storageCoefficient, R, RS.
Json LayersJson(const TempField& field);
// R0, K, D and columnCount added to `out`.
void AddIndices(Json& out, const TempField& field);
// "boundary": city, cityIndex, orientation, indoor, innerCoefficient, outerCoefficient,
// absorptance, outdoorMean, outdoorAmplitude, indoorMean, indoorAmplitude.
// `indoor` is "ac" or "natural".
Json BoundaryJson(const CZelvinDoc& doc, const std::string& indoor);
// The indoor condition as the boundary form derives it from the stored indoor air.
std::string StoredIndoorWord(const TempField& field);
Json SeriesStatsJson(const TempField& field);
Json ExtremeTimesJson(const TempField& field);
Json DailyHeatJson(const TempField& field);
// "attenuation": envelope, innerSurface, twoWay (null when the command would be disabled).
Json AttenuationJson(const TempField& field);
// Every result of a computed day: seriesStats, extremeTimes, dailyHeat, attenuation and
// periodicResidual, added to `out`.
void AddDayResults(Json& out, const TempField& field);

} // namespace zelvin
