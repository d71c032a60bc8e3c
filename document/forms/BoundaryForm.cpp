#include "document/forms/BoundaryForm.h"
#include "engine/InputBounds.h"

#include "document/data/CityNames.h"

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
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <cmath>

namespace zelvin {

namespace {

constexpr int kOrientationRadios[5] = {BoundaryForm::kEastRadio, BoundaryForm::kSouthRadio,
                                       BoundaryForm::kWestRadio, BoundaryForm::kNorthRadio,
                                       BoundaryForm::kHorizontalRadio};

std::string MeanText(double value) {
    return Format("%-5.2f", value);
}

// trunc(x + 0.5) / 100 as a float; a value beyond the range of an int is kept unrounded.
float Hundredths(double hundredfold) {
    const double shifted = hundredfold + 0.5;
    if (!(std::fabs(shifted) < 2.0e9))
        return static_cast<float>(hundredfold / 100.0);
    return static_cast<float>(static_cast<int>(shifted) / 100.0);
}

} // namespace

BoundaryForm::BoundaryForm(const ClimateDatabase& climate) : climate_(&climate) {
    const auto low = [](const InputBound& b) { return static_cast<float>(b.low); };
    const auto high = [](const InputBound& b) { return static_cast<float>(b.high); };
    BindFloat(kInnerCoefficientBox, innerCoefficient, false, low(kSurfaceCoefficientBound),
              high(kSurfaceCoefficientBound));
    BindFloat(kOuterCoefficientBox, outerCoefficient, false, low(kSurfaceCoefficientBound),
              high(kSurfaceCoefficientBound));
    for (int h = 0; h < kHoursShown; ++h)
        BindFloat(IndoorAirBox(h), indoorAir[h], true, low(kTemperatureBound), high(kTemperatureBound));
    for (int h = 0; h < kHoursShown; ++h)
        BindFloat(OutdoorAirBox(h), outdoorAir[h], true, low(kTemperatureBound), high(kTemperatureBound));
    for (int h = 0; h < kHoursShown; ++h)
        BindFloat(SolarBox(h), solar[h], true, 0.0f, 10000.0f);
    BindRadioGroup({kEastRadio, kSouthRadio, kWestRadio, kNorthRadio, kHorizontalRadio}, orientation);
    BindText(kCityBox, cityText, true);
    BindText(kIndoorAmplitudeBox, indoorAmplitudeText, false, 20);
    BindText(kOutdoorAmplitudeBox, outdoorAmplitudeText, false, 20);
    BindText(kOutdoorMeanBox, outdoorMeanText, false, 20);
    BindText(kIndoorMeanBox, indoorMeanText, false, 20);
    BindFloat(kAbsorptanceBox, absorptance, false, low(kAbsorptanceBound), high(kAbsorptanceBound));
    BindRadioGroup({kAirConditionedRadio, kNaturalVentilationRadio}, indoorCondition);
}

std::array<float, BoundaryForm::kHoursShown> BoundaryForm::RegenerateHourly(float mean, float amplitude,
                                                                            int phase) {
    const float pi = 3.1415925f;
    std::array<float, kHoursShown> out{};
    for (int h = 0; h < kHoursShown; ++h) {
        const float angle = static_cast<float>(h - phase) * pi / 12;
        const double c = std::cos(static_cast<double>(angle));
        out[h] = Hundredths(100.0 * (mean - amplitude * c));
    }
    return out;
}

float BoundaryForm::RoundToHundredths(float value) {
    const float hundredfold = 100.0f * value;
    return Hundredths(hundredfold);
}

void BoundaryForm::LoadFrom(const TempField& field) {
    // A direction or city position from a damaged file must not index the tables.
    orientation = (field.SunDirection >= 0 && field.SunDirection <= 4) ? field.SunDirection : 0;
    selectedCity = (field.cityIndex >= 0 && field.cityIndex < CityCount()) ? field.cityIndex : -1;
    for (int h = 0; h < kHoursShown; ++h) {
        indoorAir[h] = RoundToHundredths(field.indoorAirHourly[h]);
        outdoorAir[h] = field.outdoorAirHourly[h];
        solar[h] = field.solarHourly[h];
    }
    absorptance = field.absorptance;
    innerCoefficient = field.innerCoefficient;
    outerCoefficient = field.outerCoefficient;
    outdoorMeanText = MeanText(field.outdoorMean);
    outdoorAmplitudeText = MeanText(field.outdoorAmplitude);
    indoorMeanText = MeanText(field.indoorMean);
    indoorAmplitudeText = MeanText(field.indoorAmplitude);
    indoorCondition = IsAirConditionedRoom(field) ? 0 : 1;
}

void BoundaryForm::StoreInto(CZelvinDoc& doc) const {
    doc.Edit(ChangeKind::Boundary, "边界条件", [&] {
        TempField& f = doc.field();
        if (orientation >= 0 && orientation <= 4)
            f.SunDirection = orientation;
        f.cityIndex = selectedCity;
        for (int h = 0; h < kHoursShown; ++h) {
            f.indoorAirHourly[h] = indoorAir[h];
            f.outdoorAirHourly[h] = outdoorAir[h];
            f.solarHourly[h] = solar[h];
        }
        f.absorptance = absorptance;
        f.innerCoefficient = innerCoefficient;
        f.outerCoefficient = outerCoefficient;
        f.outdoorMean = LeadingNumber(outdoorMeanText);
        f.outdoorAmplitude = LeadingNumber(outdoorAmplitudeText);
        f.indoorMean = LeadingNumber(indoorMeanText);
        f.indoorAmplitude = LeadingNumber(indoorAmplitudeText);
        // Without a city both names stay empty.
        const std::string_view name = climate_->cityName(selectedCity);
        CopyGbkField(doc.cityName, sizeof doc.cityName, name, sizeof doc.cityName - 1);
        ProcessState& state = doc.state();
        state.verdictCityName = std::string(name.substr(0, GbkPrefixLength(name, 31)));
        state.climateSource = ClimateSourceLine();
        state.airConditionedRoom = indoorCondition == 0 ? 1 : 0;
        return true;
    });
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
    const std::string name = CityName(i);
    const auto english = englishCityNames.find(name);
    return CityMatchesFilter(name, english == englishCityNames.end() ? std::string_view() : english->second,
                             utf8Filter);
}

std::string BoundaryForm::CityName(int i) const {
    return GbkToUtf8(climate_->cityName(i));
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
    outdoorMeanText = MeanText(mean);
    outdoorAmplitudeText = MeanText(half);
    indoorMeanText = MeanText(mean + 1.5);
    indoorAmplitudeText = MeanText(half - 1.5);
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
        indoorAir = RegenerateHourly(LeadingNumber(indoorMeanText), LeadingNumber(indoorAmplitudeText), 4);
        ShowAllFields();
    } else {
        ApplyAirConditioned();
    }
}

void BoundaryForm::ApplyAirConditioned() {
    indoorCondition = 0;
    indoorMeanText = "26.0";
    indoorAmplitudeText = "0.0";
    indoorAir.fill(kAirConditionedIndoorTemperature);
    ShowAllFields();
}

void BoundaryForm::ApplyNaturalVentilation() {
    indoorCondition = 1;
    indoorMeanText = MeanText(climate_->dailyMean(selectedCity) + 1.5);
    indoorAmplitudeText = MeanText(climate_->halfRange(selectedCity) - 1.5);
    indoorAir = RegenerateHourly(LeadingNumber(indoorMeanText), LeadingNumber(indoorAmplitudeText), 4);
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
            ShowMessage("请先在城市列表中选择一个城市，再选择自然通风 !!!", MessageKind::warning);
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
        outdoorAir = RegenerateHourly(LeadingNumber(outdoorMeanText), LeadingNumber(outdoorAmplitudeText), 3);
    else
        indoorAir = RegenerateHourly(LeadingNumber(indoorMeanText), LeadingNumber(indoorAmplitudeText), 4);
    ShowAllFields();
}

bool BoundaryForm::OnConfirm() {
    return ReadAllFields().ok;
}

} // namespace zelvin
