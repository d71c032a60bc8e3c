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

// The boundary-conditions dialog (caption "边界条件"): city, orientation, indoor condition,
// surface coefficients and absorptance.
//
// Controls (`controls`), in exchange order (R: read-only): innerCoefficient (0.5..200),
// outerCoefficient (0.5..200), indoorAir[0..23] R (-80..100), outdoorAir[0..23] R (-80..100),
// solar[0..23] R (0..10000), the orientation radios east 东, south 南, west 西, north 北,
// horizontal 水平 (values 0..4), city R, indoorAmplitude, outdoorAmplitude, outdoorMean,
// indoorMean (these four at most 20 characters), absorptance (0..1), the indoor-condition
// radios airConditioned 空调, naturalVentilation 自然通风 (values 0, 1).
// Handlers: OnItemchangedCityList(item) for every state change of an item of the city list
// (its items are CityName(0 .. CityCount()-1), none selected at first); ClickRadio for the
// radios; OnControlChanged(outdoorMean | outdoorAmplitude | indoorMean | indoorAmplitude) for a
// typed mean or amplitude; OnConfirm() for "确认" (close only when it returns true); "取消"
// closes without reading.
class BoundaryForm : public DialogForm {
  public:
    static constexpr int kHoursShown = 24;
    struct Controls {
        FormControl innerCoefficient, outerCoefficient;
        std::array<FormControl, kHoursShown> indoorAir, outdoorAir, solar;
        FormControl east, south, west, north, horizontal;
        FormControl city, indoorAmplitude, outdoorAmplitude, outdoorMean, indoorMean, absorptance;
        FormControl airConditioned, naturalVentilation;
    };
    Controls controls;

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
    void OnRadioClicked(FormControl control) override;
    void OnControlChanged(FormControl control) override;
    // "确认": reads and validates every control; true when the dialog may close.
    bool OnConfirm();

  private:
    void ApplyAirConditioned();
    void ApplyNaturalVentilation();
    void SetCityTexts();

    const ClimateDatabase* climate_;
};

} // namespace zelvin
