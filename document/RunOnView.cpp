#include "document/RunOnView.h"

#include "analysis/ShowRefusal.h"
#include "document/KAndDListingDrawing.h"
#include "document/SurfaceRunObserver.h"
#include "engine/TempField.h"
#include "platform/DrawingSurface.h"
#include "platform/Messages.h"

namespace zelvin {

RunResult RunTemperaturesOnView(TempField& field, const DesignSection& section,
                                const DesignConditions& conditions, DrawingSurface& surface,
                                const ViewGeometry& view) {
    ScopedWaitCursor wait;
    SurfaceRunObserver progress(surface, view);
    RunContext context;
    // A surface that keeps nothing gets nothing: no layers, no hour texts to format.
    if (!surface.Discards())
        context.observer = &progress;
    context.conditions = conditions;
    RunResult result = field.Calculate(section, context);
    if (!result.accepted)
        ShowRefusal(result.refusal);
    return result;
}

int ListKAndDOnView(TempField& field, const DesignSection& section, const DesignConditions& conditions,
                    DrawingSurface& surface) {
    ScopedWaitCursor wait;
    SurfaceRunObserver progress(surface, ViewGeometry{}, CheckCaller::KAndDListing);
    const KAndDListing listing = field.ListKAndD(section, conditions, &progress);
    if (!listing.status) {
        ShowRefusal(listing.status);
        return 0;
    }
    DrawKAndDListing(surface, listing.indices);
    return 1;
}

} // namespace zelvin
