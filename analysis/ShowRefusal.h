#pragma once
// Shows what a refused check tells the user: each message as a warning, in order.
#include "engine/CheckStatus.h"

namespace zelvin {

void ShowRefusal(const CheckStatus& status);

} // namespace zelvin
