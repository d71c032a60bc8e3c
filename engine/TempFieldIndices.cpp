#include "engine/CheckSequence.h"
#include "engine/SteadyIndices.h"
#include "engine/TempField.h"

#include "engine/BoundaryBounds.h"
#include "engine/LayerBounds.h"

namespace zelvin {

void TempField::ComputeInertiaAndK(const DesignSection& section, const DesignConditions& conditions) {
    const SteadyIndices indices =
        ComputeSteadyIndices(layerSet, section, conditions.innerCoefficient, conditions.outerCoefficient);
    inertiaD = indices.D;
    coefficientK = indices.K;
}

KAndDListing TempField::ListKAndD(const DesignSection& section, const DesignConditions& conditions,
                                  RunObserver* observer) {
    KAndDListing listing;
    // R, S, D and K do not need the grid: layers without divisions are listed too.
    listing.status = CheckLayersPresent();
    if (listing.status)
        listing.status = RefuseOutsideBounds(layerSet, false);
    if (listing.status) {
        BoundaryFigures coefficients = BoundaryFigures::Of(*this);
        coefficients.innerCoefficient = conditions.innerCoefficient;
        coefficients.outerCoefficient = conditions.outerCoefficient;
        listing.status = RefuseBoundaryOutsideBounds(coefficients, true);
    }
    if (listing.status)
        listing.status = RunCheckSequence(*this, CheckCaller::KAndDListing, observer);
    if (listing.status)
        listing.status = ValidateForIndices(conditions);
    if (listing.status)
        listing.indices =
            ComputeSteadyIndices(layerSet, section, conditions.innerCoefficient, conditions.outerCoefficient);
    return listing;
}

} // namespace zelvin
