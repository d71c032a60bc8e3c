#pragma once
// What the K and D listing found: the section's steady indices once its checks passed, or why
// it was refused. The listing draws nothing; the document draws these figures.
#include "engine/CheckStatus.h"
#include "engine/SteadyIndices.h"

namespace zelvin {

struct KAndDListing {
    CheckStatus status; // refused: the indices do not hold
    SteadyIndices indices{};
};

} // namespace zelvin
