#include "document/commands/CommandRules.h"

#include "document/CZelvinDoc.h"

namespace zelvin::rules {

bool HasLayers(const CZelvinDoc& doc) {
    return doc.field().layerSet.layerCount > 0;
}
bool CanCompute(const CZelvinDoc& doc) {
    return doc.computeEnabled != 0;
}
bool Computed(const CZelvinDoc& doc) {
    return doc.field().fieldComputed == 1;
}
bool ComputedAtAll(const CZelvinDoc& doc) {
    return doc.field().fieldComputed != 0;
}
bool FourierReady(const CZelvinDoc& doc) {
    return doc.fourierReady != 0;
}

} // namespace zelvin::rules
