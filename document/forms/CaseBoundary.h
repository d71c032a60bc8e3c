#pragma once
// The boundary conditions of one case of a study (a city, an orientation and an indoor
// condition), set on a model directly: the values the boundary dialog stores when the city,
// the orientation and the indoor condition are chosen in it in that order and it is
// confirmed, each value passed through its box's text as the dialog passes it, without
// building the dialog. The dialog stays the reference; what this cannot reproduce exactly
// (a value its box would refuse) it leaves to the dialog.
#include "document/data/ClimateDatabase.h"
#include "engine/TempField.h"

#include <string>

namespace zelvin {

struct CaseBoundary {
    int airConditionedRoom = 0;  // as the dialog leaves it in the process state
    std::string verdictCityName; // UTF-8, as the temperature command hands it to the run
    std::string climateSourceLine;

    // Sets the case on `field` (a model as the document holds it). False, with `field`
    // unspecified, when the dialog would have to be asked (a value its box refuses, a city
    // that is not in the database, an orientation or condition out of range).
    static bool Apply(TempField& field, const ClimateDatabase& climate, int city, int orientation,
                      int indoorCondition, CaseBoundary& out);
};

} // namespace zelvin
