#pragma once
// The results of the last run of each check, as one text (UTF-8) for the window's results
// pane and for copying: the temperature run (K, R0, D, θi,max against its limit, the verdict),
// the winter insulation check and the internal condensation check. A result computed before
// the section or a condition changed is kept and marked as such.
#include <string>

namespace zelvin {

class CZelvinDoc;

std::string ResultsSummaryText(const CZelvinDoc& doc);

} // namespace zelvin
