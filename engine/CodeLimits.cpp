#include "engine/CodeLimits.h"

namespace zelvin {

const SummerLimit& FindSummerLimit(bool roof, bool airConditioned, bool heavy) {
    for (const SummerLimit& l : kSummerLimits)
        if (l.roof == roof && l.airConditioned == airConditioned && (!airConditioned || l.heavy == heavy))
            return l;
    return kSummerLimits[0]; // every combination has a row
}

const WinterLimit& FindWinterLimit(bool roof) {
    return roof ? kWinterLimits[1] : kWinterLimits[0];
}

} // namespace zelvin
