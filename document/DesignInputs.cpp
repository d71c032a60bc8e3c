#include "document/DesignInputs.h"

#include "document/CZelvinDoc.h"
#include "document/LayerCorrection.h"
#include "document/LayerFactorUse.h"
#include "document/ProcessState.h"
#include "document/WinterCheck.h"
#include "document/data/FactorZone.h"
#include "engine/StorageCoefficient.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"

#include <cmath>

namespace zelvin {

namespace {

// Whether a stored factor came with the material (equal to the library's) or was typed.
FactorOrigin StoredFactorOrigin(const FactorZone* zone, const DesignLayer& l) {
    if (!zone || zone->libraryFactors.empty())
        return FactorOrigin::Stored;
    const auto library = zone->libraryFactors.find(l.name);
    if (library == zone->libraryFactors.end())
        return zone->table && zone->table->HasMaterial(l.name) ? FactorOrigin::Library : FactorOrigin::Typed;
    return std::fabs(library->second - l.factor) > 1e-4F ? FactorOrigin::Typed : FactorOrigin::Library;
}

// Table B.2's cell for a layer whose factor came with its material (equal to the library's);
// a factor typed for the layer, a lost cell or a material of no group keep the stored factor.
void PickTableFactor(const FactorZone& zone, const nlohmann::json& companion, const DesignSection& section,
                     DesignLayer& l) {
    if (!zone.table->HasMaterial(l.name) || l.factorOrigin == FactorOrigin::Typed)
        return;
    const FactorUse use = StoredFactorUse(companion, l.live).value_or(DefaultFactorUse(section, l.slot));
    const CorrectionFactorCell* cell = zone.table->Find(l.name, use, zone.firstLevel);
    if (!cell || !cell->factor)
        return;
    l.factor = static_cast<float>(*cell->factor);
    l.factorSource = std::string("表B.2 ") + cell->group + "，" + FactorUseText(use) + "，" + zone.zoneText +
                     "（" + cell->source + "）";
    l.factorConfidence = cell->confidence;
    l.factorOrigin = FactorOrigin::Table;
}

} // namespace

DesignSection MakeDesignSection(const TempField& field, const nlohmann::json& companion,
                                const VapourPermeabilityTable* vapour, const FactorZone* zone) {
    DesignSection section = DesignSection::AsEntered(field.layerSet);
    const DesignSection asEntered = section;
    for (DesignLayer& l : section.layers) {
        const LayerCorrection c = ReadLayerCorrection(companion, l.live);
        l.factor = c.factor;
        l.factorInUse = c.applies();
        if (l.factor > 0)
            l.factorOrigin = StoredFactorOrigin(zone, l);
        if (l.factorInUse && zone && zone->table && !zone->firstLevel.empty())
            PickTableFactor(*zone, companion, asEntered, l);
        if (l.factorInUse) {
            l.conductivity = l.factor * l.enteredConductivity;
            l.storageCoefficient = StorageCoefficientOf(l.conductivity, l.density, l.specificHeat);
        }
        if (vapour) {
            const std::optional<double> mu =
                FindLayerVapourPermeability(companion, l.live, l.name, *vapour).mu;
            if (mu)
                l.vapourPermeability = *mu * 1e-4;
        }
    }
    return section;
}

DesignSection MakeDesignSection(const CZelvinDoc& doc, const VapourPermeabilityTable* vapour) {
    const FactorZone zone = ShippedFactorZoneOfCity(doc.state().dataDirectory, doc.field().cityIndex);
    return MakeDesignSection(doc.field(), doc.companion(), vapour, &zone);
}

DesignConditions MakeDesignConditions(const CZelvinDoc& doc) {
    const TempField& field = doc.field();
    DesignConditions c;
    c.cityIndex = field.cityIndex;
    c.orientation = field.SunDirection;
    c.airConditionedRoom = doc.airConditionedRoom;
    c.innerCoefficient = field.innerCoefficient;
    c.outerCoefficient = field.outerCoefficient;
    c.verdictCityName = doc.verdictCityName;
    // Without a city the day was typed, not taken from the climate data.
    if (field.cityIndex >= 0)
        c.climateSourceLine = doc.climateSource;
    return c;
}

DesignConditions CaseConditions(const TempField& field, bool airConditionedRoom,
                                const std::string& verdictCityName) {
    DesignConditions c = StoredConditions(field);
    c.airConditionedRoom = airConditionedRoom;
    c.verdictCityName = verdictCityName;
    return c;
}

} // namespace zelvin
