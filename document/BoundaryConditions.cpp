#include "document/BoundaryConditions.h"

#include "document/data/ClimateDatabase.h"
#include "document/forms/BoundaryFields.h"
#include "document/forms/FormText.h"
#include "engine/BoundaryBounds.h"
#include "engine/IndoorCondition.h"
#include "engine/LayerEdges.h"
#include "engine/TempField.h"
#include "platform/Format.h"

#include <cmath>

namespace zelvin {

namespace {

// trunc(x + 0.5) / 100 as a float; a value beyond the range of an int is kept unrounded.
float Hundredths(double hundredfold) {
    const double shifted = hundredfold + 0.5;
    if (!(std::fabs(shifted) < 2.0e9))
        return static_cast<float>(hundredfold / 100.0);
    return static_cast<float>(static_cast<int>(shifted) / 100.0);
}

// A mean or amplitude as its box keeps it: the number its shown text starts with.
float AsShownMean(double value) {
    return LeadingNumber(MeanBoxText(value));
}

std::array<float, BoundaryConditions::kHours> AsShown(std::array<float, BoundaryConditions::kHours> values) {
    for (float& v : values)
        v = AsShownInBox(v);
    return values;
}

} // namespace

std::string VerdictCityName(const ClimateDatabase& climate, int city) {
    return std::string(climate.cityName(city));
}

std::string MeanBoxText(double value) {
    return Format("%-5.2f", value);
}

float AsShownInBox(float value) {
    float read = 0;
    return ParseFloatField(FormatFloatField(value), read) ? read : value;
}

std::array<float, BoundaryConditions::kHours> CosineDay(float mean, float amplitude, int phase) {
    const float pi = 3.1415925f;
    std::array<float, BoundaryConditions::kHours> out{};
    for (int h = 0; h < BoundaryConditions::kHours; ++h) {
        const float angle = static_cast<float>(h - phase) * pi / 12;
        const double c = std::cos(static_cast<double>(angle));
        out[h] = Hundredths(100.0 * (mean - amplitude * c));
    }
    return out;
}

float ToHundredths(float value) {
    const float hundredfold = 100.0f * value;
    return Hundredths(hundredfold);
}

std::string NaturalIndoorMeanText(const ClimateDatabase& climate, int city) {
    return MeanBoxText(climate.dailyMean(city) + 1.5);
}

std::string NaturalIndoorAmplitudeText(const ClimateDatabase& climate, int city) {
    return MeanBoxText(climate.halfRange(city) - 1.5);
}

std::string NaturalVentilationNeedsCityMessage() {
    return "请先在城市列表中选择一个城市，再选择自然通风 !!!";
}

BoundaryConditions BoundaryConditions::Stored(const TempField& f) {
    BoundaryConditions c;
    c.city = f.cityIndex;
    c.orientation = f.SunDirection;
    c.indoorCondition = IsAirConditionedRoom(f) ? 0 : 1;
    for (int h = 0; h < kHours; ++h) {
        c.indoorAir[h] = f.indoorAirHourly[h];
        c.outdoorAir[h] = f.outdoorAirHourly[h];
        c.solar[h] = f.solarHourly[h];
    }
    c.outdoorMean = f.outdoorMean;
    c.outdoorAmplitude = f.outdoorAmplitude;
    c.indoorMean = f.indoorMean;
    c.indoorAmplitude = f.indoorAmplitude;
    c.innerCoefficient = f.innerCoefficient;
    c.outerCoefficient = f.outerCoefficient;
    c.absorptance = f.absorptance;
    return c;
}

BoundaryConditions BoundaryConditions::AsOpened(const TempField& f, const ClimateDatabase& climate) {
    BoundaryConditions c = Stored(f);
    c.orientation = (f.SunDirection >= 0 && f.SunDirection <= 4) ? f.SunDirection : 0;
    c.city = climate.city(f.cityIndex) ? f.cityIndex : -1;
    for (int h = 0; h < kHours; ++h)
        c.indoorAir[h] = ToHundredths(f.indoorAirHourly[h]);
    c.indoorAir = AsShown(c.indoorAir);
    c.outdoorAir = AsShown(c.outdoorAir);
    c.solar = AsShown(c.solar);
    c.innerCoefficient = AsShownInBox(c.innerCoefficient);
    c.outerCoefficient = AsShownInBox(c.outerCoefficient);
    c.absorptance = AsShownInBox(c.absorptance);
    c.outdoorMean = AsShownMean(f.outdoorMean);
    c.outdoorAmplitude = AsShownMean(f.outdoorAmplitude);
    c.indoorMean = AsShownMean(f.indoorMean);
    c.indoorAmplitude = AsShownMean(f.indoorAmplitude);
    if (c.city < 0)
        c.indoorCondition = 0;
    return c;
}

BoundaryConditions BoundaryConditions::ForCase(const TempField& model, const ClimateDatabase& climate,
                                               int city, int orientation, int indoorCondition) {
    BoundaryConditions c = AsOpened(model, climate);
    c.ChooseCity(climate, city);
    c.ChooseOrientation(climate, orientation);
    c.ChooseIndoorCondition(climate, indoorCondition);
    return c;
}

void BoundaryConditions::ChooseCity(const ClimateDatabase& climate, int position) {
    if (!climate.city(position))
        return;
    city = position;
    outdoorMean = AsShownMean(climate.dailyMean(position));
    outdoorAmplitude = AsShownMean(climate.halfRange(position));
    for (int h = 0; h < kHours; ++h) {
        outdoorAir[h] = AsShownInBox(climate.airTemperatureAt(position, h));
        solar[h] = AsShownInBox(climate.radiationAt(position, orientation, h));
    }
    ChooseIndoorCondition(climate, indoorCondition);
}

void BoundaryConditions::ChooseOrientation(const ClimateDatabase& climate, int sunDirection) {
    if (sunDirection < 0 || sunDirection > 4)
        return;
    orientation = sunDirection;
    if (city >= 0)
        for (int h = 0; h < kHours; ++h)
            solar[h] = AsShownInBox(climate.radiationAt(city, sunDirection, h));
}

std::string BoundaryConditions::ChooseIndoorCondition(const ClimateDatabase& climate, int condition) {
    if (condition == 0) {
        indoorCondition = 0;
        indoorMean = LeadingNumber(kAirConditionedMeanText);
        indoorAmplitude = LeadingNumber(kAirConditionedAmplitudeText);
        indoorAir.fill(AsShownInBox(kAirConditionedIndoorTemperature));
    } else if (condition == 1) {
        if (city < 0)
            return NaturalVentilationNeedsCityMessage();
        indoorCondition = 1;
        indoorMean = LeadingNumber(NaturalIndoorMeanText(climate, city));
        indoorAmplitude = LeadingNumber(NaturalIndoorAmplitudeText(climate, city));
        indoorAir = AsShown(CosineDay(indoorMean, indoorAmplitude, 4));
    }
    return {};
}

std::string BoundaryConditions::Refusal() const {
    // The figures in the order the dialog reads its boxes, each in the wording a stored figure
    // gets too; then the means and amplitudes, whose boxes hold any number of 20 characters.
    const BoundaryFigures figures{innerCoefficient, outerCoefficient,  absorptance,
                                  indoorAir.data(), outdoorAir.data(), solar.data()};
    if (std::string r = FirstBoundaryOutsideBound(figures); !r.empty())
        return r;
    for (const BoundaryField* field :
         {&kIndoorAmplitudeField, &kOutdoorAmplitudeField, &kOutdoorMeanField, &kIndoorMeanField})
        if (Utf8CharacterCount(MeanBoxText(this->*field->value)) > kMeanBoxCharacters)
            return TooManyCharactersMessage(kMeanBoxCharacters);
    return {};
}

void BoundaryConditions::ApplyTo(TempField& f) const {
    if (orientation >= 0 && orientation <= 4)
        f.SunDirection = orientation;
    f.cityIndex = city;
    for (int h = 0; h < kHours; ++h) {
        f.indoorAirHourly[h] = indoorAir[h];
        f.outdoorAirHourly[h] = outdoorAir[h];
        f.solarHourly[h] = solar[h];
    }
    f.absorptance = absorptance;
    f.innerCoefficient = innerCoefficient;
    f.outerCoefficient = outerCoefficient;
    f.outdoorMean = outdoorMean;
    f.outdoorAmplitude = outdoorAmplitude;
    f.indoorMean = indoorMean;
    f.indoorAmplitude = indoorAmplitude;
    f.fieldComputed = 0;
}

} // namespace zelvin
