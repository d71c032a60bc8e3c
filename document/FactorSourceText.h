#pragma once
// The words a user reads beside a layer's correction factor: where it comes from and how sure
// its source is. The window's layer table and dialog, the calculation sheet and the text
// report all show this one text.
#include "engine/DesignSection.h"

#include <string>

namespace zelvin {

// "read", "inferred", "doubtful" of the shipped tables in words; any other text as it is.
std::string ConfidenceText(const std::string& confidence);

// The source of the layer's factor, with its confidence where the source has one (UTF-8);
// empty for a layer without a factor.
std::string FactorSourceText(const DesignLayer& layer);

// One line for the layer's factor: a, λc, whether the calculation uses it, and its source;
// empty for a layer without a factor.
std::string FactorLineText(const DesignLayer& layer);

} // namespace zelvin
