#pragma once
#include "document/Host.h"

namespace zelvin {

class CMainFrame;

// The desktop program's side of the document's commands: the view's canvas to draw on, the
// status bar, the save prompt and the Qt dialogs.
class DesktopHost : public Host {
  public:
    explicit DesktopHost(CMainFrame& frame) : frame_(frame) {}

    DrawingSurface* FirstViewSurface() override;
    const ViewScroller& FirstViewScroller() const override;
    void ReleaseViewSurface() override;
    void InvalidateView() override;
    void SetStatusPane(int pane, std::string_view utf8) override;
    void OfferToSaveBeforeExit() override;

    bool RunMaterialDialog(MaterialForm& form) override;
    bool RunBoundaryDialog(BoundaryForm& form) override;
    int RunLayerDialog(LayerForm& form) override;
    bool RunHarmonicDialog(HarmonicForm& form) override;
    bool RunWinterDialog(WinterForm& form) override;

  protected:
    CMainFrame& frame() { return frame_; }

  private:
    CMainFrame& frame_;
};

} // namespace zelvin
