#pragma once
// The temperature run and the K and D listing as the window shows them on a view: the engine
// computes and returns, these draw what it tells and show its refusal the moment it returns.
#include "engine/DesignConditions.h"
#include "engine/DesignSection.h"
#include "engine/RunResult.h"
#include "engine/ViewGeometry.h"

namespace zelvin {

class DrawingSurface;
class TempField;

// The run with its check texts, days and hours drawn (SurfaceRunObserver; nothing for a surface
// that keeps nothing), a refusal's messages shown. The verdict is the caller's to show.
RunResult RunTemperaturesOnView(TempField& field, const DesignSection& section,
                                const DesignConditions& conditions, DrawingSurface& surface,
                                const ViewGeometry& view);

// The listing with its check texts, then its figures drawn (DrawKAndDListing); 1 when drawn,
// 0 when refused (its messages shown).
int ListKAndDOnView(TempField& field, const DesignSection& section, const DesignConditions& conditions,
                    DrawingSurface& surface);

} // namespace zelvin
