#include "document/forms/BoundaryForm.h"
#include "engine/PlausibleRanges.h"

#include "document/BoundaryConditions.h"
#include "document/data/CityNames.h"
#include "document/forms/BoundaryFields.h"

#include "document/CZelvinDoc.h"
#include "document/data/ClimateDatabase.h"
#include "document/forms/FormText.h"
#include "document/forms/NumericEntryFilter.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/DataFileStatus.h"
#include "engine/IndoorCondition.h"
#include "engine/LayerEdges.h"
#include "engine/TempField.h"
#include "platform/Format.h"
#include "platform/Messages.h"

#include <cmath>

namespace zelvin {

namespace {

constexpr int kOrientationRadios[5] = {BoundaryForm::kEastRadio, BoundaryForm::kSouthRadio,
                                       BoundaryForm::kWestRadio, BoundaryForm::kNorthRadio,
                                       BoundaryForm::kHorizontalRadio};

float Low(const InputBound& b) {
    return static_cast<float>(b.low);
}

float High(const InputBound& b) {
    return static_cast<float>(b.high);
}

} // namespace

BoundaryForm::BoundaryForm(const ClimateDatabase& climate) : climate_(&climate) {
    const auto bindFigure = [this](const BoundaryField& field, float& value) {
        BindFloat(field.control, value, false, Low(*field.bound), High(*field.bound));
    };
    bindFigure(kInnerCoefficientField, innerCoefficient);
    bindFigure(kOuterCoefficientField, outerCoefficient);
    for (int h = 0; h < kHoursShown; ++h)
        BindFloat(IndoorAirBox(h), indoorAir[h], true, Low(kAirTemperatureBoxBound),
                  High(kAirTemperatureBoxBound));
    for (int h = 0; h < kHoursShown; ++h)
        BindFloat(OutdoorAirBox(h), outdoorAir[h], true, Low(kAirTemperatureBoxBound),
                  High(kAirTemperatureBoxBound));
    for (int h = 0; h < kHoursShown; ++h)
        BindFloat(SolarBox(h), solar[h], true, Low(kSolarBoxBound), High(kSolarBoxBound));
    BindRadioGroup({kEastRadio, kSouthRadio, kWestRadio, kNorthRadio, kHorizontalRadio}, orientation);
    BindText(kCityBox, cityText, true);
    BindText(kIndoorAmplitudeBox, indoorAmplitudeText, false, kMeanBoxCharacters);
    BindText(kOutdoorAmplitudeBox, outdoorAmplitudeText, false, kMeanBoxCharacters);
    BindText(kOutdoorMeanBox, outdoorMeanText, false, kMeanBoxCharacters);
    BindText(kIndoorMeanBox, indoorMeanText, false, kMeanBoxCharacters);
    bindFigure(kAbsorptanceField, absorptance);
    BindRadioGroup({kAirConditionedRadio, kNaturalVentilationRadio}, indoorCondition);
}

void BoundaryForm::LoadFrom(const TempField& field) {
    // A direction or city position from a damaged file must not index the tables.
    orientation = (field.SunDirection >= 0 && field.SunDirection <= 4) ? field.SunDirection : 0;
    selectedCity = (field.cityIndex >= 0 && field.cityIndex < CityCount()) ? field.cityIndex : -1;
    for (int h = 0; h < kHoursShown; ++h) {
        indoorAir[h] = ToHundredths(field.indoorAirHourly[h]);
        outdoorAir[h] = field.outdoorAirHourly[h];
        solar[h] = field.solarHourly[h];
    }
    absorptance = field.absorptance;
    innerCoefficient = field.innerCoefficient;
    outerCoefficient = field.outerCoefficient;
    outdoorMeanText = MeanBoxText(field.outdoorMean);
    outdoorAmplitudeText = MeanBoxText(field.outdoorAmplitude);
    indoorMeanText = MeanBoxText(field.indoorMean);
    indoorAmplitudeText = MeanBoxText(field.indoorAmplitude);
    indoorCondition = IsAirConditionedRoom(field) ? 0 : 1;
}

BoundaryConditions BoundaryForm::conditions() const {
    BoundaryConditions c;
    c.city = selectedCity;
    c.orientation = orientation;
    c.indoorCondition = indoorCondition;
    c.indoorAir = indoorAir;
    c.outdoorAir = outdoorAir;
    c.solar = solar;
    c.outdoorMean = LeadingNumber(outdoorMeanText);
    c.outdoorAmplitude = LeadingNumber(outdoorAmplitudeText);
    c.indoorMean = LeadingNumber(indoorMeanText);
    c.indoorAmplitude = LeadingNumber(indoorAmplitudeText);
    c.innerCoefficient = innerCoefficient;
    c.outerCoefficient = outerCoefficient;
    c.absorptance = absorptance;
    return c;
}

void BoundaryForm::StoreInto(CZelvinDoc& doc) const {
    doc.SetBoundaryConditions(conditions(), *climate_);
}

int BoundaryForm::CityCount() const {
    return climate_->cityCount;
}

std::string BoundaryForm::ClimateSourceLine() const {
    return zelvin::ClimateSourceLine(*climate_);
}

bool BoundaryForm::CityMatches(int i, std::string_view utf8Filter) const {
    if (i < 0 || i >= CityCount())
        return false;
    return CityMatchesFilter(englishCityNames, CityName(i), utf8Filter);
}

std::string BoundaryForm::CityName(int i) const {
    return std::string(climate_->cityName(i));
}

void BoundaryForm::OnInitDialog() {
    if (selectedCity < 0) {
        selectedCity = -1;
        cityText = "????";
        indoorCondition = 0;
    } else {
        cityText = std::string(climate_->cityName(selectedCity));
    }
    ShowAllFields();
}

void BoundaryForm::SetCityTexts() {
    const double mean = climate_->dailyMean(selectedCity);
    const double half = climate_->halfRange(selectedCity);
    outdoorMeanText = MeanBoxText(mean);
    outdoorAmplitudeText = MeanBoxText(half);
    indoorMeanText = NaturalIndoorMeanText(*climate_, selectedCity);
    indoorAmplitudeText = NaturalIndoorAmplitudeText(*climate_, selectedCity);
}

void BoundaryForm::OnItemchangedCityList(int item) {
    if (item < 0 || item >= CityCount())
        return;
    selectedCity = item;
    cityText = std::string(climate_->cityName(item));
    SetCityTexts();
    for (int h = 0; h < kHoursShown; ++h) {
        outdoorAir[h] = climate_->airTemperatureAt(item, h);
        solar[h] = climate_->radiationAt(item, orientation, h);
    }
    ShowAllFields();
    if (indoorCondition == 1) {
        SetCityTexts();
        const std::string previous = indoorMeanText;
        ReadAllFields();
        indoorMeanText = FilterNumericEntry(indoorMeanText, previous, true);
        indoorAir = CosineDay(LeadingNumber(indoorMeanText), LeadingNumber(indoorAmplitudeText), 4);
        ShowAllFields();
    } else {
        ApplyAirConditioned();
    }
}

void BoundaryForm::ApplyAirConditioned() {
    indoorCondition = 0;
    indoorMeanText = kAirConditionedMeanText;
    indoorAmplitudeText = kAirConditionedAmplitudeText;
    indoorAir.fill(kAirConditionedIndoorTemperature);
    ShowAllFields();
}

void BoundaryForm::ApplyNaturalVentilation() {
    indoorCondition = 1;
    indoorMeanText = NaturalIndoorMeanText(*climate_, selectedCity);
    indoorAmplitudeText = NaturalIndoorAmplitudeText(*climate_, selectedCity);
    indoorAir = CosineDay(LeadingNumber(indoorMeanText), LeadingNumber(indoorAmplitudeText), 4);
    ShowAllFields();
}

void BoundaryForm::OnRadioClicked(int id) {
    for (int k = 0; k < 5; ++k) {
        if (kOrientationRadios[k] != id)
            continue;
        orientation = k;
        if (selectedCity >= 0)
            for (int h = 0; h < kHoursShown; ++h)
                solar[h] = climate_->radiationAt(selectedCity, k, h);
        ShowAllFields();
        return;
    }
    if (id == kAirConditionedRadio) {
        ApplyAirConditioned();
    } else if (id == kNaturalVentilationRadio) {
        if (selectedCity < 0) {
            // The natural-ventilation figures come from a city's climate.
            ShowMessage(NaturalVentilationNeedsCityMessage(), MessageKind::warning);
            ShowAllFields();
            return;
        }
        ApplyNaturalVentilation();
    }
}

void BoundaryForm::OnControlChanged(int id) {
    std::string* text = nullptr;
    bool outdoor = false;
    switch (id) {
    case kOutdoorMeanBox:
        ShowMessage("注意室外温度平均值改动后，逐时温度就不再是气象数据文件中提供的原始数值，"
                    "而是用平均温度和波幅按余弦函数自动生成的数值 !!!",
                    MessageKind::warning);
        text = &outdoorMeanText;
        outdoor = true;
        break;
    case kOutdoorAmplitudeBox:
        ShowMessage("注意室外温度波幅改动后，逐时温度就不再是气象数据文件中提供的原始数值，"
                    "而是用平均温度和波幅按余弦函数自动生成的数值 !!!",
                    MessageKind::warning);
        text = &outdoorAmplitudeText;
        outdoor = true;
        break;
    case kIndoorMeanBox:
        text = &indoorMeanText;
        break;
    case kIndoorAmplitudeBox:
        text = &indoorAmplitudeText;
        break;
    default:
        return;
    }
    const std::string previous = *text;
    ReadAllFields();
    *text = FilterNumericEntry(*text, previous, true);
    if (outdoor)
        outdoorAir = CosineDay(LeadingNumber(outdoorMeanText), LeadingNumber(outdoorAmplitudeText), 3);
    else
        indoorAir = CosineDay(LeadingNumber(indoorMeanText), LeadingNumber(indoorAmplitudeText), 4);
    ShowAllFields();
}

bool BoundaryForm::OnConfirm() {
    if (!ReadAllFields().ok)
        return false;
    // Unusual surface coefficients are taken, with a word.
    if (const std::string unusual = ImplausibleSurfaceCoefficients(innerCoefficient, outerCoefficient);
        !unusual.empty())
        ShowMessage(unusual, MessageKind::warning);
    return true;
}

} // namespace zelvin
