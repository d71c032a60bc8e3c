#pragma once
#include "engine/BoundarySeries.h"
#include "engine/NewLayer.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"

#include <cstring>
#include <memory>
#include <string>

namespace zelvin::test {

// A model as a new document holds it: defaults of the boundary conditions, no layers.
inline std::unique_ptr<TempField> MakeDocumentField() {
    auto field = std::make_unique<TempField>();
    field->cityIndex = -1;
    field->outdoorMean = 40.0f;
    field->outdoorAmplitude = 5.0f;
    field->indoorMean = 26.0f;
    field->indoorAmplitude = 0.0f;
    RegenerateHourly(field->indoorAirHourly, 26.0f, 0.0f);
    RegenerateHourly(field->outdoorAirHourly, 40.0f, 5.0f);
    field->solarHourly.fill(0.0f);
    field->absorptance = 0.7f;
    field->innerCoefficient = 8.7f;
    field->outerCoefficient = 19.0f;
    return field;
}

struct Material {
    float conductivity, density, specificHeat, storage;
};

constexpr Material kBrick{0.81f, 1800.0f, 1.05f, 10.63f};
constexpr Material kMortar{0.93f, 1800.0f, 1.05f, 11.37f};

// Adds a layer from left to right (drawing millimetres) with a name for telling layers apart.
inline void AddTestLayer(TempField& field, float left, float right, int divisions, Material m = kBrick,
                         const std::string& nameUtf8 = "砖") {
    const std::string& name = nameUtf8;
    const int slot = field.layerSet.layerCount;
    field.AddLayer(
        MakeNewLayer(left, right, divisions, {name, m.conductivity, m.density, m.specificHeat, m.storage}, 1),
        {0, static_cast<std::uint8_t>(slot + 1), static_cast<std::uint8_t>(slot)});
}

inline std::string NameOf(const Layer& layer) {
    return layer.materialName;
}

// Whether two models hold the same: the layers as SameLayerSet compares them, every other part
// of the model byte for byte (so a stored NaN is the same NaN).
inline bool SameModel(const TempField& a, const TempField& b) {
    // The input's figures after the layers lie together, in declaration order, up to its last
    // member, slowDraw.
    const auto figures = [](const TempFieldInput& f) { return reinterpret_cast<const char*>(&f.timeStep); };
    const std::size_t figureBytes =
        static_cast<std::size_t>(reinterpret_cast<const char*>(&a.slowDraw + 1) - figures(a));
    return SameLayerSet(a.layerSet, b.layerSet) && std::memcmp(figures(a), figures(b), figureBytes) == 0 &&
           std::memcmp(static_cast<const DayResult*>(&a), static_cast<const DayResult*>(&b),
                       sizeof(DayResult)) == 0 &&
           std::memcmp(&a.solver, &b.solver, sizeof a.solver) == 0;
}

// Constant indoor air, outdoor air and no sun over the whole day.
inline void SetConstantDay(TempField& field, float indoor, float outdoor) {
    field.indoorAirHourly.fill(indoor);
    field.outdoorAirHourly.fill(outdoor);
    field.solarHourly.fill(0.0f);
}

} // namespace zelvin::test
