#include "document/DesignInputs.h"

#include "document/CZelvinDoc.h"
#include "document/LayerCorrection.h"
#include "document/ProcessState.h"
#include "document/StorageCoefficient.h"
#include "document/WinterCheck.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"

namespace zelvin {

DesignSection MakeDesignSection(const TempField& field, const nlohmann::json& companion,
                                const VapourPermeabilityTable* vapour) {
    DesignSection section = DesignSection::AsEntered(field.layerSet);
    for (DesignLayer& l : section.layers) {
        const LayerCorrection c = ReadLayerCorrection(companion, l.live);
        l.factor = c.factor;
        l.factorInUse = c.applies();
        if (l.factorInUse) {
            l.conductivity = c.factor * l.enteredConductivity;
            l.storageCoefficient = StorageCoefficientOf(l.conductivity, l.density, l.specificHeat);
        }
        if (vapour) {
            const std::optional<double> mu =
                FindLayerVapourPermeability(companion, l.slot, l.name, *vapour).mu;
            if (mu)
                l.vapourPermeability = *mu * 1e-4;
        }
    }
    return section;
}

DesignSection MakeDesignSection(const CZelvinDoc& doc, const VapourPermeabilityTable* vapour) {
    return MakeDesignSection(doc.field(), doc.companion(), vapour);
}

DesignConditions MakeDesignConditions(const TempField& field, const ProcessState& state) {
    DesignConditions c;
    c.cityIndex = field.cityIndex;
    c.orientation = field.SunDirection;
    c.airConditionedRoom = state.airConditionedRoom;
    c.innerCoefficient = field.innerCoefficient;
    c.outerCoefficient = field.outerCoefficient;
    c.verdictCityName = GbkToUtf8(FieldText(state.verdictCityName.data(), state.verdictCityName.size()));
    // Without a city the day was typed, not taken from the climate data.
    if (field.cityIndex >= 0)
        c.climateSourceLine = state.climateSource;
    return c;
}

DesignConditions MakeDesignConditions(const CZelvinDoc& doc) {
    return MakeDesignConditions(doc.field(), doc.state());
}

} // namespace zelvin
