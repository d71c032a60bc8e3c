#pragma once
#include "document/BoundaryConditions.h"
#include "document/forms/DialogForm.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace zelvin {

struct ClimateDatabase;
class CZelvinDoc;
class TempField;

// The boundary-conditions dialog (dialog 135, caption "边界条件"): city, orientation, indoor
// condition, surface coefficients and absorptance.
//
// Controls, in exchange order (R: read-only):
//   1043 innerCoefficient (0.5..200), 1042 outerCoefficient (0.5..200),
//   indoorAir R (-80..100): hours 0-11 in 1054-1065, 12-23 in 1090-1101,
//   outdoorAir R (-80..100): 1018-1029, 1066-1077,
//   solar R (0..10000): 1030-1041, 1078-1089,
//   orientation radios 1049 东, 1050 南, 1052 西, 1053 北, 1102 水平 (values 0..4),
//   1103 cityText R, 1048 indoorAmplitudeText, 1046 outdoorAmplitudeText,
//   1045 outdoorMeanText, 1047 indoorMeanText (these four at most 20 characters),
//   1044 absorptance (0..1), indoor-condition radios 1104 空调, 1105 自然通风 (values 0, 1).
// Handlers: OnItemchangedCityList(item) for every state change of an item of the city list
// 1051 (its items are CityName(0 .. CityCount()-1), none selected at first); ClickRadio for
// the radios; OnControlChanged(1045 | 1046 | 1047 | 1048) for a typed mean or amplitude;
// OnConfirm() for "确认" (close only when it returns true); "取消" closes without reading.
class BoundaryForm : public DialogForm {
  public:
    enum Control : int {
        kOuterCoefficientBox = 1042,
        kInnerCoefficientBox = 1043,
        kAbsorptanceBox = 1044,
        kOutdoorMeanBox = 1045,
        kOutdoorAmplitudeBox = 1046,
        kIndoorMeanBox = 1047,
        kIndoorAmplitudeBox = 1048,
        kEastRadio = 1049,
        kSouthRadio = 1050,
        kCityList = 1051,
        kWestRadio = 1052,
        kNorthRadio = 1053,
        kHorizontalRadio = 1102,
        kCityBox = 1103,
        kAirConditionedRadio = 1104,
        kNaturalVentilationRadio = 1105,
    };
    static constexpr int kHoursShown = 24;
    // Box of hour h (0..23) of each series.
    static int IndoorAirBox(int h) { return h < 12 ? 1054 + h : 1090 + h - 12; }
    static int OutdoorAirBox(int h) { return h < 12 ? 1018 + h : 1066 + h - 12; }
    static int SolarBox(int h) { return h < 12 ? 1030 + h : 1078 + h - 12; }

    // `climate` must outlive the form.
    explicit BoundaryForm(const ClimateDatabase& climate);

    // Fields, in exchange order. Texts are UTF-8.
    float innerCoefficient = 0;
    float outerCoefficient = 0;
    std::array<float, kHoursShown> indoorAir{};
    std::array<float, kHoursShown> outdoorAir{};
    std::array<float, kHoursShown> solar{};
    int orientation = 0; // SunDirection: 0 east, 1 south, 2 west, 3 north, 4 horizontal
    std::string cityText;
    std::string indoorAmplitudeText;
    std::string outdoorAmplitudeText;
    std::string outdoorMeanText;
    std::string indoorMeanText;
    float absorptance = 0;
    int indoorCondition = 0; // 0 air-conditioned, 1 natural ventilation
    // Not exchanged: position of the chosen city in the climate table, -1 for none.
    int selectedCity = -1;

    // Fills the form from the model: indoor air rounded to two decimals, the four means and
    // amplitudes as "%-5.2f" texts, the indoor condition from the stored indoor mean and
    // amplitude (26 and 0: air-conditioned).
    void LoadFrom(const TempField& field);
    // The conditions the form holds (the means and amplitudes as their texts begin).
    BoundaryConditions conditions() const;
    // The confirmed form into the document as one boundary edit
    // (CZelvinDoc::SetBoundaryConditions).
    void StoreInto(CZelvinDoc& doc) const;

    int CityCount() const;
    std::string CityName(int i) const; // UTF-8
    // The line under the city list that says what the climate data is (UTF-8).
    std::string ClimateSourceLine() const;
    const ClimateDatabase& climate() const { return *climate_; }

    // English names of the cities by Chinese name (UTF-8), for the list's filter; may be empty.
    std::map<std::string, std::string> englishCityNames;
    // Whether city i stays in the list under the filter text (Chinese or English name).
    bool CityMatches(int i, std::string_view utf8Filter) const;

    void OnInitDialog() override;
    void OnItemchangedCityList(int item);
    void OnRadioClicked(int id) override;
    void OnControlChanged(int id) override;
    // "确认": reads and validates every control; true when the dialog may close.
    bool OnConfirm();

  private:
    void ApplyAirConditioned();
    void ApplyNaturalVentilation();
    void SetCityTexts();

    const ClimateDatabase* climate_;
};

} // namespace zelvin
