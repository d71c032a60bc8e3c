#pragma once
#include "document/ViewScroller.h"

#include <string_view>

namespace zelvin {

class DrawingSurface;
class LayerForm;
class MaterialForm;
class BoundaryForm;
class HarmonicForm;
class WinterForm;

// What the document's commands need from the front end that runs them: the dialogs, the
// first view's drawing surface and scroll position, and the status bar. The desktop program and zelvin-cli
// implement it; tests use a scripted one.
class Host {
  public:
    virtual ~Host() = default;

    // The drawing surface of the document's first view; null when there is none.
    virtual DrawingSurface* FirstViewSurface() = 0;
    // Where the first view's window lies over the drawing area. The view owns it; a front end
    // without a view answers with one that never scrolled.
    virtual const ViewScroller& FirstViewScroller() const {
        static const ViewScroller unscrolled;
        return unscrolled;
    }
    // Called after a drawing command has finished with the surface.
    virtual void ReleaseViewSurface() {}
    // Repaint the construction (the view invalidates itself).
    virtual void InvalidateView() {}
    virtual void SetStatusPane(int pane, std::string_view utf8) {
        (void)pane;
        (void)utf8;
    }

    // A data file is missing and the program is about to end: offer to save a modified
    // document first, with the usual save prompt.
    virtual void OfferToSaveBeforeExit() {}

    // Modal dialogs. Each returns true when confirmed (the form then holds the values read
    // back), false when cancelled. The layer dialog returns 1 (modify), 2 (keep) or 1013
    // (delete).
    virtual bool RunMaterialDialog(MaterialForm& form) = 0;
    virtual bool RunBoundaryDialog(BoundaryForm& form) = 0;
    virtual int RunLayerDialog(LayerForm& form) = 0;
    virtual bool RunHarmonicDialog(HarmonicForm& form) = 0;
    // The winter calculation conditions; a front end without it cancels.
    virtual bool RunWinterDialog(WinterForm& form) {
        (void)form;
        return false;
    }
};

} // namespace zelvin
