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

float Low(const InputBound& b) {
    return static_cast<float>(b.low);
}

float High(const InputBound& b) {
    return static_cast<float>(b.high);
}

} // namespace

BoundaryForm::BoundaryForm(const ClimateDatabase& climate) : climate_(&climate) {
    const auto bindFigure = [this](const BoundaryField& field, float& value) {
        BindFloat(controls.*field.control, value, false, Low(*field.bound), High(*field.bound));
    };
    bindFigure(kInnerCoefficientField, innerCoefficient);
    bindFigure(kOuterCoefficientField, outerCoefficient);
    Controls& c = controls;
    for (int h = 0; h < kHoursShown; ++h)
        BindFloat(c.indoorAir[h], indoorAir[h], true, Low(kAirTemperatureBoxBound),
                  High(kAirTemperatureBoxBound));
    for (int h = 0; h < kHoursShown; ++h)
        BindFloat(c.outdoorAir[h], outdoorAir[h], true, Low(kAirTemperatureBoxBound),
                  High(kAirTemperatureBoxBound));
    for (int h = 0; h < kHoursShown; ++h)
        BindFloat(c.solar[h], solar[h], true, Low(kSolarBoxBound), High(kSolarBoxBound));
    BindRadioGroup({&c.east, &c.south, &c.west, &c.north, &c.horizontal}, orientation);
    BindText(c.city, cityText, true);
    BindText(c.indoorAmplitude, indoorAmplitudeText, false, kMeanBoxCharacters);
    BindText(c.outdoorAmplitude, outdoorAmplitudeText, false, kMeanBoxCharacters);
    BindText(c.outdoorMean, outdoorMeanText, false, kMeanBoxCharacters);
    BindText(c.indoorMean, indoorMeanText, false, kMeanBoxCharacters);
    bindFigure(kAbsorptanceField, absorptance);
    BindRadioGroup({&c.airConditioned, &c.naturalVentilation}, indoorCondition);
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

void BoundaryForm::OnRadioClicked(FormControl control) {
    const FormControl orientationRadios[5] = {controls.east, controls.south, controls.west, controls.north,
                                              controls.horizontal};
    for (int k = 0; k < 5; ++k) {
        if (orientationRadios[k] != control)
            continue;
        orientation = k;
        if (selectedCity >= 0)
            for (int h = 0; h < kHoursShown; ++h)
                solar[h] = climate_->radiationAt(selectedCity, k, h);
        ShowAllFields();
        return;
    }
    if (control == controls.airConditioned) {
        ApplyAirConditioned();
    } else if (control == controls.naturalVentilation) {
        if (selectedCity < 0) {
            // The natural-ventilation figures come from a city's climate.
            ShowMessage(NaturalVentilationNeedsCityMessage(), MessageKind::warning);
            ShowAllFields();
            return;
        }
        ApplyNaturalVentilation();
    }
}

void BoundaryForm::OnControlChanged(FormControl control) {
    std::string* text = nullptr;
    bool outdoor = false;
    if (control == controls.outdoorMean) {
        ShowMessage("注意室外温度平均值改动后，逐时温度就不再是气象数据文件中提供的原始数值，"
                    "而是用平均温度和波幅按余弦函数自动生成的数值 !!!",
                    MessageKind::warning);
        text = &outdoorMeanText;
        outdoor = true;
    } else if (control == controls.outdoorAmplitude) {
        ShowMessage("注意室外温度波幅改动后，逐时温度就不再是气象数据文件中提供的原始数值，"
                    "而是用平均温度和波幅按余弦函数自动生成的数值 !!!",
                    MessageKind::warning);
        text = &outdoorAmplitudeText;
        outdoor = true;
    } else if (control == controls.indoorMean) {
        text = &indoorMeanText;
    } else if (control == controls.indoorAmplitude) {
        text = &indoorAmplitudeText;
    } else {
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
