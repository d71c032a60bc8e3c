#pragma once
// The boundary conditions of a calculation as one value: the city, the orientation, the indoor
// condition, the hourly air temperatures and solar radiation, the daily means and amplitudes,
// the surface coefficients and the absorptance. Setting them is one edit of the document
// (CZelvinDoc::SetBoundaryConditions), whether the boundary dialog, zelvin-cli or a study of
// many cases made them; the rules of a choice (what a city, an orientation or an indoor
// condition brings) are written here once, and the dialog's handlers use them too.
#include <array>
#include <string>

namespace zelvin {

struct ClimateDatabase;
class TempField;

struct BoundaryConditions {
    static constexpr int kHours = 24;

    int city = -1;           // position in the climate database, -1 for none
    int orientation = 0;     // SunDirection: 0 east, 1 south, 2 west, 3 north, 4 horizontal
    int indoorCondition = 0; // 0 air-conditioned, 1 natural ventilation
    std::array<float, kHours> indoorAir{};
    std::array<float, kHours> outdoorAir{};
    std::array<float, kHours> solar{};
    float outdoorMean = 0;
    float outdoorAmplitude = 0;
    float indoorMean = 0;
    float indoorAmplitude = 0;
    float innerCoefficient = 0;
    float outerCoefficient = 0;
    float absorptance = 0;

    // The conditions a model holds, exactly.
    static BoundaryConditions Stored(const TempField& field);
    // The conditions as the boundary dialog opens on a model: a city or direction a damaged
    // file brought that indexes no table is dropped, the indoor air is kept to hundredths, the
    // means and amplitudes to their two shown decimals and every other figure to the six
    // significant digits its box shows; without a city the room counts as air-conditioned.
    static BoundaryConditions AsOpened(const TempField& field, const ClimateDatabase& climate);

    // One case of a study: the conditions as the dialog opens on `model`, then the city, the
    // side and the indoor condition chosen in that order. Check Refusal() before using them;
    // a city outside the database or natural ventilation without one leaves `city` or
    // `indoorCondition` other than asked.
    static BoundaryConditions ForCase(const TempField& model, const ClimateDatabase& climate, int city,
                                      int orientation, int indoorCondition);

    // A city of the database: its hourly air and the sun on the current side, its mean and
    // amplitude, and under natural ventilation the indoor air that follows them. A position
    // outside the database changes nothing.
    void ChooseCity(const ClimateDatabase& climate, int position);
    // A side (0..4); with a city the sun follows it.
    void ChooseOrientation(const ClimateDatabase& climate, int sunDirection);
    // An indoor condition (0 or 1). Natural ventilation takes its air from the city's climate:
    // without a city it is refused, the message returned (UTF-8) and nothing changed.
    std::string ChooseIndoorCondition(const ClimateDatabase& climate, int condition);

    // Empty when every figure lies within its bound, else the refusal of the first that does
    // not (UTF-8), naming the figure as a stored one is named (engine/BoundaryBounds.h); a mean
    // or amplitude longer than its box is refused as the box refuses it.
    std::string Refusal() const;

    // Puts the conditions on a model; the results it held are void afterwards.
    void ApplyTo(TempField& field) const;
};

// The city's name as the verdict names it (UTF-8); empty without a city.
std::string VerdictCityName(const ClimateDatabase& climate, int city);

// A daily mean or amplitude as its box shows it ("%-5.2f").
std::string MeanBoxText(double value);
// A float as its box shows it and reads it back: the figure to six significant digits
// (unchanged when the shown text does not read, as for NaN).
float AsShownInBox(float value);
// 24 hourly values of a cosine day: trunc(100 * (mean - amplitude * cos((h - phase) * pi
// / 12)) + 0.5) / 100, pi the float 3.1415925. Phase 4 for indoor air, 3 for outdoor air.
std::array<float, BoundaryConditions::kHours> CosineDay(float mean, float amplitude, int phase);
// Two decimals by the same rule: the integer part of 100 * value + 0.5, over 100.
float ToHundredths(float value);

// The figures of an indoor condition: an air-conditioned room holds 26 °C all day; a naturally
// ventilated room follows the city's day, 1.5 K warmer on average and 1.5 K less swing.
inline constexpr const char* kAirConditionedMeanText = "26.0";
inline constexpr const char* kAirConditionedAmplitudeText = "0.0";
std::string NaturalIndoorMeanText(const ClimateDatabase& climate, int city);
std::string NaturalIndoorAmplitudeText(const ClimateDatabase& climate, int city);
// The warning given when natural ventilation is chosen before a city (UTF-8).
std::string NaturalVentilationNeedsCityMessage();

} // namespace zelvin
