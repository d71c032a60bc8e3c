#include "analysis/WinterRules.h"

namespace zelvin {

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
