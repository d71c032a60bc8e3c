#include "engine/DesignSection.h"

#include "engine/StorageCoefficient.h"

#include "platform/Gbk.h"

#include <algorithm>
#include <cstring>

namespace zelvin {

DesignSection DesignSection::AsEntered(const Rect& layerSet) {
    DesignSection s;
    const int n = UsedSlots(layerSet);
    s.layers.reserve(static_cast<std::size_t>(n));
    int live = 0;
    for (int slot = 0; slot < n; ++slot) {
        const Layer& r = layerSet.layers[static_cast<std::size_t>(slot)];
        DesignLayer l;
        l.slot = slot;
        l.live = IsDeletedSlot(layerSet, slot) ? -1 : live++;
        l.name = r.materialName;
        l.xLeft = r.xLeft;
        l.xRight = r.xRight;
        l.thickness = (static_cast<double>(r.xRight) - static_cast<double>(r.xLeft)) * 0.001;
        l.divisions = r.divisions;
        l.enteredConductivity = r.conductivity;
        l.conductivity = r.conductivity;
        l.density = r.density;
        l.specificHeat = r.specificHeat;
        // A stored S that does not belong to the layer's own figures is not used.
        l.storageCoefficient =
            StorageCoefficientToUse(r.storageCoefficient, r.conductivity, r.density, r.specificHeat);
        s.layers.push_back(std::move(l));
    }
    return s;
}

bool DesignSection::AnyFactorInUse() const {
    return std::any_of(layers.begin(), layers.end(), [](const DesignLayer& l) { return l.factorInUse; });
}

const DesignSection& DesignSection::InOrderOf(const Rect& layerSet, DesignSection& scratch) const {
    const auto linesUp = [&](const DesignSection& s) {
        if (!s.Fits(layerSet))
            return false;
        for (const DesignLayer& l : s.layers) {
            const Layer& r = layerSet.layers[static_cast<std::size_t>(l.slot)];
            if (l.xLeft != r.xLeft || l.xRight != r.xRight || l.divisions != r.divisions)
                return false;
        }
        return true;
    };
    if (linesUp(*this))
        return *this;
    scratch = *this;
    std::vector<DesignLayer>& v = scratch.layers;
    for (std::size_t i = 0; i < v.size(); ++i) {
        float runningMin = 100000.0f;
        std::size_t pick = i;
        for (std::size_t j = i; j < v.size(); ++j) {
            if (v[j].xLeft < runningMin) {
                runningMin = v[j].xLeft;
                pick = j;
            }
        }
        std::swap(v[i], v[pick]);
    }
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i].slot = static_cast<int>(i);
    return scratch;
}

std::vector<int> DesignSection::SlotsFromRoom() const {
    std::vector<int> order;
    for (const DesignLayer& l : layers)
        if (l.live >= 0)
            order.push_back(l.slot);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return at(a).xLeft < at(b).xLeft; });
    return order;
}

} // namespace zelvin
