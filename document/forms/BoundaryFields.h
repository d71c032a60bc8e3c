#pragma once
// The figures of the boundary conditions that are typed or shown one by one, declared once:
// the key that names them (in the code and in zelvin-cli's JSON), the range their box holds
// them to, the zelvin-cli option that types them and the box of the boundary dialog (a member of
// BoundaryForm::Controls). The
// dialog binds its boxes from these rows, zelvin-cli parses its options and writes its JSON by
// them; BoundaryConditions::Refusal checks the same bounds (engine/BoundaryBounds.h).
#include "document/BoundaryConditions.h"
#include "document/forms/BoundaryForm.h"
#include "engine/InputBounds.h"

#include <array>
#include <string_view>

namespace zelvin {

struct BoundaryField {
    std::string_view key;
    const InputBound* bound;    // null for a mean or amplitude: a text box of at most 20 characters
    std::string_view cliOption; // without "--"; empty when zelvin-cli does not type it
    FormControl BoundaryForm::Controls::*control;
    float BoundaryConditions::*value;
};

inline constexpr int kMeanBoxCharacters = 20;

inline constexpr BoundaryField kInnerCoefficientField{"innerCoefficient", &kSurfaceCoefficientBound, "hi",
                                                      &BoundaryForm::Controls::innerCoefficient,
                                                      &BoundaryConditions::innerCoefficient};
inline constexpr BoundaryField kOuterCoefficientField{"outerCoefficient", &kSurfaceCoefficientBound, "he",
                                                      &BoundaryForm::Controls::outerCoefficient,
                                                      &BoundaryConditions::outerCoefficient};
inline constexpr BoundaryField kAbsorptanceField{"absorptance", &kAbsorptanceBound, "absorptance",
                                                 &BoundaryForm::Controls::absorptance,
                                                 &BoundaryConditions::absorptance};
inline constexpr BoundaryField kOutdoorMeanField{
    "outdoorMean", nullptr, "", &BoundaryForm::Controls::outdoorMean, &BoundaryConditions::outdoorMean};
inline constexpr BoundaryField kOutdoorAmplitudeField{"outdoorAmplitude", nullptr, "",
                                                      &BoundaryForm::Controls::outdoorAmplitude,
                                                      &BoundaryConditions::outdoorAmplitude};
inline constexpr BoundaryField kIndoorMeanField{
    "indoorMean", nullptr, "", &BoundaryForm::Controls::indoorMean, &BoundaryConditions::indoorMean};
inline constexpr BoundaryField kIndoorAmplitudeField{"indoorAmplitude", nullptr, "",
                                                     &BoundaryForm::Controls::indoorAmplitude,
                                                     &BoundaryConditions::indoorAmplitude};

// In the order zelvin-cli applies the typed ones and writes them all.
inline constexpr std::array<BoundaryField, 7> kBoundaryFields{
    kInnerCoefficientField, kOuterCoefficientField, kAbsorptanceField,    kOutdoorMeanField,
    kOutdoorAmplitudeField, kIndoorMeanField,       kIndoorAmplitudeField};

// The row zelvin-cli types with `--option` (given without "--"); null for none.
constexpr const BoundaryField* BoundaryFieldOfOption(std::string_view option) {
    for (const BoundaryField& f : kBoundaryFields)
        if (!f.cliOption.empty() && f.cliOption == option)
            return &f;
    return nullptr;
}

// The range of the hourly series' boxes (read-only: they come from the climate or a cosine day).
inline constexpr const InputBound& kAirTemperatureBoxBound = kTemperatureBound;
inline constexpr const InputBound& kSolarBoxBound = kSolarRadiationBound;

} // namespace zelvin
