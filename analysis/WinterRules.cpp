#include "analysis/WinterRules.h"

namespace zelvin {

SurfaceResistances WinterSurfaceResistances(WinterOuterSurface outer, double altitude) {
    SurfaceResistances r;
    // Table B.4.1: Ri 0.11; Re 0.04 outdoor air, 0.08 an unheated space with windows, 0.17
    // without.
    r.outer = outer == WinterOuterSurface::OutdoorAir            ? 0.04
              : outer == WinterOuterSurface::UnheatedWithWindows ? 0.08
                                                                 : 0.17;
    r.clause = "表B.4.1";
    if (!(altitude > 3000))
        return r;
    // Table B.4.2 by altitude band: Ri; Re outdoor air; Re an unheated space with windows. The
    // table gives no row for a space without windows: it keeps table B.4.1's figure.
    struct Band {
        double upTo;
        double inner, outdoor, withWindows;
        const char* name;
    };
    static constexpr Band kBands[] = {
        {3500, 0.13, 0.05, 0.09, "3001~3500 m"},
        {4000, 0.13, 0.06, 0.09, "3501~4000 m"},
        {4500, 0.14, 0.06, 0.10, "4001~4500 m"},
        {5000, 0.15, 0.06, 0.11, "4501~5000 m"},
    };
    const Band* band = &kBands[3];
    for (const Band& b : kBands)
        if (altitude <= b.upTo) {
            band = &b;
            break;
        }
    r.inner = band->inner;
    if (outer == WinterOuterSurface::OutdoorAir)
        r.outer = band->outdoor;
    else if (outer == WinterOuterSurface::UnheatedWithWindows)
        r.outer = band->withWindows;
    r.clause = std::string("表B.4.2（海拔 ") + band->name + "）";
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

int InsulationLayerIndex(const WinterSection& section) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(section.layers.size()); ++i) {
        const double lambda = section.layers[static_cast<std::size_t>(i)].conductivity;
        if (!(lambda < kInsulationConductivity))
            continue;
        if (best < 0 || lambda < section.layers[static_cast<std::size_t>(best)].conductivity)
            best = i;
    }
    return best;
}

double CorrectionDensity(const WinterSection& section) {
    const int insulation = InsulationLayerIndex(section);
    double insulationThickness = 0, otherThickness = 0, otherMass = 0, allThickness = 0, allMass = 0;
    for (int i = 0; i < static_cast<int>(section.layers.size()); ++i) {
        const WinterLayer& l = section.layers[static_cast<std::size_t>(i)];
        allThickness += l.thickness;
        allMass += l.thickness * l.density;
        if (i == insulation) {
            insulationThickness = l.thickness;
        } else {
            otherThickness += l.thickness;
            otherMass += l.thickness * l.density;
        }
    }
    if (insulation >= 0 && otherThickness >= insulationThickness && otherThickness > 0)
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

std::optional<double> AllowedMoistureIncrease(std::string_view name, double density) {
    if ((Has(name, "加气混凝土") || Has(name, "泡沫混凝土")) && density >= 500 && density <= 700)
        return 4.0;
    if (Has(name, "膨胀珍珠岩") || Has(name, "膨胀蛭石")) {
        if (Has(name, "水泥") && density >= 300 && density <= 500)
            return 6.0;
        if (Has(name, "沥青") && density >= 300 && density <= 400)
            return 7.0;
        return std::nullopt;
    }
    if (Has(name, "水泥纤维板"))
        return 5.0;
    if (Has(name, "矿棉") || Has(name, "岩棉") || Has(name, "玻璃棉"))
        return 5.0;
    if (Has(name, "聚苯乙烯") && !Has(name, "挤塑"))
        return 15.0;
    if ((Has(name, "矿渣") || Has(name, "炉渣")) && !Has(name, "混凝土") && !Has(name, "砖"))
        return 2.0;
    return std::nullopt;
}

} // namespace zelvin
