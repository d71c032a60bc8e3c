#pragma once
// The winter calculation conditions dialog (caption "冬季计算条件"): the city of the winter data,
// the indoor conditions, te, the design target, the position of the construction, [dw], the
// heating-period figures and the vapour permeability of each layer. Kept in the document's
// companion file.
//
// Controls (`controls`), in exchange order: indoorTemperature ti (0..40), indoorHumidity phi_i
//   (1..100), outdoorTemperature te (blank: the city's outdoor design temperature for heating),
//   radios comfort 基本热舒适 / dew 防结露 (target 0, 1), radios outdoorAir 室外空气 /
//   unheatedWithWindows 有外窗的不采暖房间 / unheated 无外窗的不采暖房间 (epsilon2 1.0, 0.8, 0.5),
//   radios wall … wallUnheated (the kind), radios flatCeiling 平整顶棚 / ribbedCeiling 有肋顶棚
//   h/s > 0.3 (table B.4.1's Ri), moistureIncrease [dw] % (blank: the code's value for the
//   material), heatingMean (heating-period mean temperature), heatingHumidity (its mean relative
//   humidity), heatingDays (blank: the city's), cityFigures (R, the city's figures), then per
//   layer i (stored order) layer[i]: mu in 1e-4 g/(m h Pa) (blank: the material table's).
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
    struct Controls {
        FormControl indoorTemperature, indoorHumidity, outdoorTemperature;
        FormControl comfort, dew;                                       // target
        FormControl outdoorAir, unheatedWithWindows, unheated;          // position
        FormControl wall, roof, floorOpen, floorUnheated, wallUnheated; // kind
        FormControl flatCeiling, ribbedCeiling;                         // ceiling
        FormControl moistureIncrease, heatingMean, heatingHumidity, heatingDays, cityFigures;
        std::vector<FormControl> layer; // μ of each layer, stored order
    };
    Controls controls;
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
