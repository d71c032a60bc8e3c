#pragma once
#include "document/Host.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/HarmonicForm.h"
#include "document/forms/LayerForm.h"
#include "document/forms/MaterialForm.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelvin::test {

// A host whose dialogs are scripts: each runs the form's initialisation and then the given
// steps, which decide how the dialog ends. Without a script a dialog is cancelled.
class ScriptedHost : public Host {
  public:
    std::function<bool(MaterialForm&)> material;
    std::function<bool(BoundaryForm&)> boundary;
    std::function<int(LayerForm&)> layer;
    std::function<bool(HarmonicForm&)> harmonic;

    int dialogsRun = 0;
    int saveOffers = 0;
    std::vector<std::pair<int, std::string>> statusPanes;

    DrawingSurface* FirstViewSurface() override { return nullptr; }
    void SetStatusPane(int pane, std::string_view utf8) override { statusPanes.emplace_back(pane, utf8); }
    void OfferToSaveBeforeExit() override { ++saveOffers; }

    bool RunMaterialDialog(MaterialForm& form) override {
        ++dialogsRun;
        form.OnInitDialog();
        if (material && material(form))
            return true;
        form.OnCancel();
        return false;
    }
    bool RunBoundaryDialog(BoundaryForm& form) override {
        ++dialogsRun;
        form.OnInitDialog();
        return boundary && boundary(form);
    }
    int RunLayerDialog(LayerForm& form) override {
        ++dialogsRun;
        form.OnInitDialog();
        return layer ? layer(form) : LayerForm::kKeep;
    }
    bool RunHarmonicDialog(HarmonicForm& form) override {
        ++dialogsRun;
        form.OnInitDialog();
        return harmonic && harmonic(form);
    }
};

} // namespace zelvin::test
