#pragma once
// The winter calculation conditions dialog (caption "冬季计算条件"): the city of the winter data,
// the indoor conditions, te, the design target, the position of the construction, [dw], the
// heating-period figures and the vapour permeability of each layer. Kept in the document's
// companion file.
//
// Controls, in exchange order:
//   2001 ti (0..40), 2002 phi_i (1..100), 2003 te (blank: the city's outdoor design temperature
//   for heating), radios 2004 基本热舒适 / 2005 防结露 (target 0, 1), radios 2006 室外空气 /
//   2007 有外窗的不采暖房间 / 2008 无外窗的不采暖房间 (epsilon2 1.0, 0.8, 0.5), radios 2014 … 2018
//   (the kind), radios 2019 平整顶棚 / 2020 有肋顶棚 h/s > 0.3 (table B.4.1's Ri), 2009 [dw] %
//   (blank: the code's value for the material), 2010 heating-period mean temperature, 2011 its
//   mean relative humidity, 2012 heating days (blank: the city's), 2013 the city's figures (R),
//   then per layer i (stored order) box 2100 + i: mu in 1e-4 g/(m h Pa) (blank: the material
//   table's).
// The city list is the front end's: items CityName(0 .. CityCount()-1), OnCitySelected(item),
// filtered by CityMatches as the boundary dialog's list is.
// OnConfirm() for "确认" writes the companion and closes only when it returns true.
#include "document/WinterCheck.h"
#include "document/forms/DialogForm.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelvin {

class CZelvinDoc;

class WinterForm : public DialogForm {
  public:
    enum Control : int {
        kIndoorTemperatureBox = 2001,
        kIndoorHumidityBox = 2002,
        kOutdoorTemperatureBox = 2003,
        kComfortRadio = 2004,
        kDewRadio = 2005,
        kOutdoorAirRadio = 2006,
        kUnheatedWithWindowsRadio = 2007,
        kUnheatedRadio = 2008,
        kMoistureIncreaseBox = 2009,
        kHeatingMeanBox = 2010,
        kHeatingHumidityBox = 2011,
        kHeatingDaysBox = 2012,
        kCityFiguresBox = 2013,
        kWallRadio = 2014,
        kRoofRadio = 2015,
        kFloorOpenRadio = 2016,
        kFloorUnheatedRadio = 2017,
        kWallUnheatedRadio = 2018,
        kFlatCeilingRadio = 2019,
        kRibbedCeilingRadio = 2020,
        kFirstLayerBox = 2100,
    };
    static constexpr ConstructionKind kKinds[5] = {
        ConstructionKind::Wall, ConstructionKind::Roof, ConstructionKind::FloorOpen,
        ConstructionKind::FloorUnheated, ConstructionKind::WallUnheated};

    // `doc` and `data` must outlive the form.
    WinterForm(CZelvinDoc& doc, const WinterData& data);

    // Fields, in exchange order. Texts are UTF-8.
    float indoorTemperature = 18;
    float indoorHumidity = 60;
    std::string outdoorTemperatureText;
    int target = 0;
    int position = 0;
    int kind = 0;    // index into kKinds
    int ceiling = 0; // 0 flat or ribs h/s ≤ 0.3, 1 ribs h/s > 0.3 (a roof or floor-unheated only)
    std::string moistureIncreaseText;
    std::string heatingMeanText;
    std::string heatingHumidityText;
    std::string heatingDaysText;
    std::string cityFigures;
    std::vector<std::string> layerPermeabilityTexts;
    int selectedCity = -1;

    int CityCount() const;
    std::string CityName(int i) const; // UTF-8
    // English names of the cities by Chinese name (UTF-8), for the list's filter; may be empty.
    std::map<std::string, std::string> englishCityNames;
    // Whether city i stays in the list under the filter text (Chinese or English name).
    bool CityMatches(int i, std::string_view utf8Filter) const;
    int LayerCount() const;
    static int LayerBox(int i) { return kFirstLayerBox + i; }
    // "1 水泥砂浆（材料表 μ = 0.210）" or "（材料表无数据）": the label of a layer's box (UTF-8).
    std::string LayerLabel(int i) const;

    void OnInitDialog() override;
    void OnCitySelected(int item);
    bool OnConfirm();

    // The settings the fields give (valid after a successful OnConfirm).
    const WinterSettings& settings() const { return settings_; }

  private:
    void ShowCityFigures();

    CZelvinDoc& doc_;
    const WinterData& data_;
    WinterSettings settings_;
    std::vector<std::string> layerNames_; // UTF-8, stored order
};

} // namespace zelvin
