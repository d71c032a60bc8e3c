#include "engine/TempField.h"

#include "platform/Messages.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace zelvin {

DesignConditions StoredConditions(const TempField& field) {
    DesignConditions c;
    c.cityIndex = field.cityIndex;
    c.orientation = field.SunDirection;
    c.innerCoefficient = field.innerCoefficient;
    c.outerCoefficient = field.outerCoefficient;
    return c;
}

TempField::TempField() = default;

void DayResult::AssignExceptHistory(const DayResult& day) {
    // The day is a fixed-capacity value without pointers: the parts before and after the
    // history are copied as they lie.
    static_assert(std::is_trivially_copyable_v<DayResult> && std::is_standard_layout_v<DayResult>);
    if (&day == this)
        return;
    constexpr std::size_t begin = offsetof(DayResult, fieldHistory);
    constexpr std::size_t end = begin + sizeof(fieldHistory);
    const auto* from = reinterpret_cast<const unsigned char*>(&day);
    auto* to = reinterpret_cast<unsigned char*>(this);
    std::memcpy(to, from, begin);
    std::memcpy(to + end, from + end, sizeof(DayResult) - end);
}

void TempField::AssignExceptHistory(const TempField& model) {
    if (&model == this)
        return;
    static_cast<TempFieldInput&>(*this) = model;
    solver = model.solver;
    DayResult::AssignExceptHistory(model);
}

int TempField::AddLayer(const Layer& record, const LayerFlags& flags) {
    if (layerSet.layerCount < 0 || layerSet.layerCount >= kMaxLayers) {
        ShowMessage("构造层已有 100 层，不能再增加新层 !", MessageKind::warning);
        return 0;
    }
    layerSet.layers[layerSet.layerCount] = record;
    layerSet.layerFlags[layerSet.layerCount] = flags;
    ++layerSet.layerCount;
    return 1;
}

void TempField::RemoveLayer(int slot) {
    if (slot < 0 || slot >= layerSet.layerCount || layerSet.layerCount > kMaxLayers)
        return;
    for (int i = slot + 1; i < layerSet.layerCount; ++i) {
        layerSet.layerFlags[i - 1] = layerSet.layerFlags[i];
        layerSet.layers[i - 1] = layerSet.layers[i];
    }
    --layerSet.layerCount;
}

} // namespace zelvin
