#include "engine/TempField.h"

namespace zelvin {

TempField::TempField() : timeStep(1.0f / 12.0f) {
    SunDirection = 0;
    cityIndex = 0;
    showGrid = 0;
}

} // namespace zelvin
