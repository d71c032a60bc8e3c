#include "analysis/WinterRules.h"

namespace zelvin {

SurfaceResistances WinterSurfaceResistances(WinterOuterSurface outer, double altitude, bool ribbedCeiling) {
    SurfaceResistances r;
    // Table B.4.1: Ri 0.11 (walls, floors, ceilings flat or with ribs h/s ≤ 0.3), 0.13 (ceilings
    // with ribs h/s > 0.3); Re 0.04 outdoor air, 0.08 an unheated space with windows, 0.17
    // without.
    r.inner = ribbedCeiling ? 0.13 : kWinterInnerResistance;
    r.outer = outer == WinterOuterSurface::OutdoorAir            ? 0.04
              : outer == WinterOuterSurface::UnheatedWithWindows ? 0.08
                                                                 : 0.17;
    const char* const ribs = ribbedCeiling ? "有肋顶棚 h/s > 0.3" : nullptr;
    r.clause = ribs ? std::string("表B.4.1（") + ribs + "）" : std::string("表B.4.1");
    if (!(altitude > 3000))
        return r;
    // Table B.4.2 by altitude band: Ri (h/s ≤ 0.3, then ribbed h/s > 0.3); Re outdoor air; Re an
    // unheated space with windows. The table gives no row for a space without windows: it keeps
    // table B.4.1's figure.
    struct Band {
        double upTo;
        double inner, ribbedInner, outdoor, withWindows;
        const char* name;
    };
    static constexpr Band kBands[] = {
        {3500, 0.13, 0.14, 0.05, 0.09, "3001~3500 m"},
        {4000, 0.13, 0.15, 0.06, 0.09, "3501~4000 m"},
        {4500, 0.14, 0.16, 0.06, 0.10, "4001~4500 m"},
        {5000, 0.15, 0.18, 0.06, 0.11, "4501~5000 m"},
    };
    const Band* band = &kBands[3];
    for (const Band& b : kBands)
        if (altitude <= b.upTo) {
            band = &b;
            break;
        }
    r.inner = ribbedCeiling ? band->ribbedInner : band->inner;
    if (outer == WinterOuterSurface::OutdoorAir)
        r.outer = band->outdoor;
    else if (outer == WinterOuterSurface::UnheatedWithWindows)
        r.outer = band->withWindows;
    r.clause =
        std::string("表B.4.2（海拔 ") + band->name + (ribs ? std::string("，") + ribs : std::string()) + "）";
    return r;
}

// Table 3.2.2: Ⅰ D >= 6.0 te = tw; Ⅱ 4.1 <= D < 6.0 te = 0.6 tw + 0.4 te,min;
// Ⅲ 1.6 <= D < 4.1 te = 0.3 tw + 0.7 te,min; Ⅳ D < 1.6 te = te,min.
WinterOutdoorTemperature OutdoorTemperatureByInertia(double D, double tw, double teMin) {
    if (D >= 6.0)
        return {OutdoorTemperatureType::I, tw};
    if (D >= 4.1)
        return {OutdoorTemperatureType::II, 0.6 * tw + 0.4 * teMin};
    if (D >= 1.6)
        return {OutdoorTemperatureType::III, 0.3 * tw + 0.7 * teMin};
    return {OutdoorTemperatureType::IV, teMin};
}

const char* OutdoorTemperatureTypeName(OutdoorTemperatureType type) {
    switch (type) {
    case OutdoorTemperatureType::I:
        return "Ⅰ";
    case OutdoorTemperatureType::II:
        return "Ⅱ";
    case OutdoorTemperatureType::III:
        return "Ⅲ";
    case OutdoorTemperatureType::IV:
        return "Ⅳ";
    }
    return "";
}

const char* OutdoorTemperatureFormula(OutdoorTemperatureType type) {
    switch (type) {
    case OutdoorTemperatureType::I:
        return "D ≥ 6.0，te = tw";
    case OutdoorTemperatureType::II:
        return "4.1 ≤ D < 6.0，te = 0.6·tw + 0.4·te,min";
    case OutdoorTemperatureType::III:
        return "1.6 ≤ D < 4.1，te = 0.3·tw + 0.7·te,min";
    case OutdoorTemperatureType::IV:
        return "D < 1.6，te = te,min";
    }
    return "";
}

bool IsInsulationLayer(const WinterLayer& layer) {
    return layer.insulation.value_or(layer.conductivity < kInsulationConductivity);
}

std::vector<int> InsulationLayers(const WinterSection& section) {
    std::vector<int> list;
    for (int i = 0; i < static_cast<int>(section.layers.size()); ++i)
        if (IsInsulationLayer(section.layers[static_cast<std::size_t>(i)]))
            list.push_back(i);
    return list;
}

int InsulationLayerIndex(const WinterSection& section) {
    const std::vector<int> insulation = InsulationLayers(section);
    const int n = static_cast<int>(section.layers.size());
    for (auto it = insulation.rbegin(); it != insulation.rend(); ++it)
        if (*it + 1 < n && !IsInsulationLayer(section.layers[static_cast<std::size_t>(*it + 1)]))
            return *it;
    return insulation.empty() ? -1 : insulation.back();
}

double CorrectionDensity(const WinterSection& section) {
    double insulationThickness = 0, otherThickness = 0, otherMass = 0, allThickness = 0, allMass = 0;
    bool boardInsulation = false;
    for (const WinterLayer& l : section.layers) {
        allThickness += l.thickness;
        allMass += l.thickness * l.density;
        if (IsInsulationLayer(l)) {
            insulationThickness += l.thickness;
            boardInsulation = boardInsulation || l.density < kSelfInsulatingDensity;
        } else {
            otherThickness += l.thickness;
            otherMass += l.thickness * l.density;
        }
    }
    // A self-insulating section: blocks or fill that insulate are its body.
    const bool selfInsulating = !boardInsulation && insulationThickness > otherThickness;
    if (otherThickness > 0 && !selfInsulating)
        return otherMass / otherThickness;
    return allThickness > 0 ? allMass / allThickness : 0.0;
}

double DensityFactor(double density) {
    if (density >= 1200)
        return 1.0;
    if (density >= 800)
        return 1.2;
    if (density >= 500)
        return 1.3;
    return 1.4;
}

namespace {
bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}
} // namespace

// Table 7.1.2 with the 1993 figures of the rows it had.
const MoistureRow* FindMoistureRow(std::string_view name, double density) {
    static constexpr MoistureRow kRows[] = {
        {"多孔混凝土（泡沫混凝土、加气混凝土等）", 4.0},
        {"水泥膨胀珍珠岩和水泥膨胀蛭石等", 6.0},
        {"沥青膨胀珍珠岩和沥青膨胀蛭石等", 7.0},
        {"矿渣和炉渣填料", 2.0},
        {"水泥纤维板", 5.0},
        {"矿棉、岩棉、玻璃棉及制品（板或毡）", 5.0},
        {"模塑聚苯乙烯泡沫塑料（EPS）", 15.0},
        {"挤塑聚苯乙烯泡沫塑料（XPS）", std::nullopt},
        {"硬质聚氨酯泡沫塑料（PUR）", std::nullopt},
        {"酚醛泡沫塑料（PF）", std::nullopt},
        {"玻化微珠保温浆料（自然干燥后）", std::nullopt},
        {"胶粉聚苯颗粒保温浆料（自然干燥后）", std::nullopt},
        {"复合硅酸盐保温板", std::nullopt},
    };
    if ((Has(name, "加气混凝土") || Has(name, "泡沫混凝土") || Has(name, "多孔混凝土")) && density >= 500 &&
        density <= 700)
        return &kRows[0];
    if (Has(name, "膨胀珍珠岩") || Has(name, "膨胀蛭石")) {
        if (Has(name, "水泥") && density >= 300 && density <= 500)
            return &kRows[1];
        if (Has(name, "沥青") && density >= 300 && density <= 400)
            return &kRows[2];
        return nullptr;
    }
    if ((Has(name, "矿渣") || Has(name, "炉渣")) && !Has(name, "混凝土") && !Has(name, "砖"))
        return &kRows[3];
    if (Has(name, "水泥纤维板"))
        return &kRows[4];
    if (Has(name, "矿棉") || Has(name, "岩棉") || Has(name, "玻璃棉"))
        return &kRows[5];
    if (Has(name, "玻化微珠"))
        return &kRows[10];
    if (Has(name, "胶粉聚苯颗粒"))
        return &kRows[11];
    if (Has(name, "复合硅酸盐"))
        return &kRows[12];
    if (Has(name, "挤塑") || Has(name, "XPS"))
        return &kRows[7];
    if (Has(name, "模塑") || Has(name, "EPS") || Has(name, "聚苯乙烯") || Has(name, "聚苯板"))
        return &kRows[6];
    if (Has(name, "聚氨酯") || Has(name, "PUR") || Has(name, "PU"))
        return &kRows[8];
    if (Has(name, "酚醛") || Has(name, "PF"))
        return &kRows[9];
    return nullptr;
}

std::optional<double> AllowedMoistureIncrease(std::string_view name, double density) {
    const MoistureRow* row = FindMoistureRow(name, density);
    return row ? row->allowedIncrease : std::nullopt;
}

} // namespace zelvin
