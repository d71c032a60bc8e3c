#pragma once
// The front end the document's commands talk to when zelvin-cli runs them: the dialogs are
// answered from the command-line options, never by asking, and the first view's drawing
// surface is whatever the command wants the drawing on (nothing, a recording, a picture).
// zelvin-cli sets the boundary conditions as one edit of the document (CliCase), not through
// the boundary dialog.
#include "document/Host.h"
#include "platform/NullSurface.h"

#include <optional>
#include <string>

namespace zelvin {

class CliHost final : public Host {
  public:
    CliHost() = default;

    // The order the harmonic-order dialog answers with.
    void SetHarmonicOrder(int order) { harmonicOrder_ = order; }
    // Where drawing commands draw; null for nowhere.
    void SetSurface(DrawingSurface* surface) { surface_ = surface; }

    // Why the last dialog was not confirmed (a refusal of the command line, UTF-8); empty
    // when it was, or when the form itself refused and showed its message.
    const std::string& refusal() const { return refusal_; }

    DrawingSurface* FirstViewSurface() override { return surface_ ? surface_ : &null_; }

    bool RunMaterialDialog(MaterialForm& form) override;
    bool RunBoundaryDialog(BoundaryForm& form) override;
    int RunLayerDialog(LayerForm& form) override;
    bool RunHarmonicDialog(HarmonicForm& form) override;

  private:
    std::optional<int> harmonicOrder_;
    DrawingSurface* surface_ = nullptr;
    NullSurface null_;
    std::string refusal_;
};

} // namespace zelvin
