#include "document/forms/CaseBoundary.h"

#include "document/forms/BoundaryForm.h"
#include "document/forms/FormText.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/DataFileStatus.h"
#include "engine/IndoorCondition.h"
#include "engine/LayerEdges.h"
#include "platform/Format.h"
#include "platform/Gbk.h"

#include <cmath>
#include <optional>

namespace zelvin {

namespace {

// A float as the dialog's box shows it and reads it back; none when the box would refuse it.
std::optional<float> ThroughBox(float value, float low, float high) {
    float read = 0;
    if (!ParseFloatField(FormatFloatField(value), read) || read < low || read > high)
        return std::nullopt;
    return read;
}

// The text of a mean or half-range box; none when the box would refuse it (over 20 characters).
std::optional<std::string> MeanBoxText(double value) {
    std::string text = Format("%-5.2f", value);
    if (Utf8CharacterCount(text) > 20)
        return std::nullopt;
    return text;
}

constexpr float kAnyTemperature = 100000.0f;

} // namespace

bool CaseBoundary::Apply(TempField& f, const ClimateDatabase& climate, int city, int orientation,
                         int indoorCondition, CaseBoundary& out) {
    if (city < 0 || city >= climate.cityCount || orientation < 0 || orientation > 4 || indoorCondition < 0 ||
        indoorCondition > 1)
        return false;
    // The city's air and the sun on the chosen side.
    std::array<float, BoundaryForm::kHoursShown> outdoor{}, solar{}, indoor{};
    for (int h = 0; h < BoundaryForm::kHoursShown; ++h) {
        const auto o = ThroughBox(climate.airTemperatureAt(city, h), -kAnyTemperature, kAnyTemperature);
        const auto s = ThroughBox(climate.radiationAt(city, orientation, h), 0.0f, 10000.0f);
        if (!o || !s)
            return false;
        outdoor[h] = *o;
        solar[h] = *s;
    }
    const auto outdoorMean = MeanBoxText(climate.dailyMean(city));
    const auto outdoorAmplitude = MeanBoxText(climate.halfRange(city));
    // The indoor condition's own figures: 26 ℃ throughout, or the city's wave shifted.
    std::optional<std::string> indoorMean, indoorAmplitude;
    if (indoorCondition == 0) {
        indoorMean = "26.0";
        indoorAmplitude = "0.0";
        indoor.fill(kAirConditionedIndoorTemperature);
    } else {
        indoorMean = MeanBoxText(climate.dailyMean(city) + 1.5);
        indoorAmplitude = MeanBoxText(climate.halfRange(city) - 1.5);
        if (!indoorMean || !indoorAmplitude)
            return false;
        indoor =
            BoundaryForm::RegenerateHourly(LeadingNumber(*indoorMean), LeadingNumber(*indoorAmplitude), 4);
    }
    if (!outdoorMean || !outdoorAmplitude)
        return false;
    for (float& v : indoor) {
        const auto read = ThroughBox(v, -kAnyTemperature, kAnyTemperature);
        if (!read)
            return false;
        v = *read;
    }
    // The boxes the case leaves as the model has them.
    const auto absorptance = ThroughBox(f.absorptance, 0.0f, 1.0f);
    const auto inner = ThroughBox(f.innerCoefficient, 0.0f, 10000.0f);
    const auto outer = ThroughBox(f.outerCoefficient, 0.0f, 10000.0f);
    if (!absorptance || !inner || !outer)
        return false;

    f.SunDirection = orientation;
    f.cityIndex = city;
    for (int h = 0; h < BoundaryForm::kHoursShown; ++h) {
        f.indoorAirHourly[h] = indoor[h];
        f.outdoorAirHourly[h] = outdoor[h];
        f.solarHourly[h] = solar[h];
    }
    f.absorptance = *absorptance;
    f.innerCoefficient = *inner;
    f.outerCoefficient = *outer;
    f.outdoorMean = LeadingNumber(*outdoorMean);
    f.outdoorAmplitude = LeadingNumber(*outdoorAmplitude);
    f.indoorMean = LeadingNumber(*indoorMean);
    f.indoorAmplitude = LeadingNumber(*indoorAmplitude);
    f.fieldComputed = 0;

    const std::string_view name = climate.cityName(city);
    out.airConditionedRoom = indoorCondition == 0 ? 1 : 0;
    out.verdictCityName = GbkToUtf8(name.substr(0, GbkPrefixLength(name, 31)));
    out.climateSourceLine = ClimateSourceLine(climate);
    return true;
}

} // namespace zelvin
