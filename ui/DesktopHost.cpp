#include "ui/DesktopHost.h"

#include "document/forms/HarmonicForm.h"
#include "document/forms/LayerForm.h"
#include "ui/CMainFrame.h"
#include "ui/CZelvinView.h"
#include "ui/dialogs/BoundaryDialog.h"
#include "ui/dialogs/HarmonicDialog.h"
#include "ui/dialogs/LayerDialog.h"
#include "ui/dialogs/MaterialDialog.h"
#include "ui/dialogs/WinterDialog.h"

#include <QString>

namespace zelvin {

DrawingSurface* DesktopHost::FirstViewSurface() {
    return frame_.view()->beginCommandSurface();
}

const ViewScroller& DesktopHost::FirstViewScroller() const {
    return frame_.view()->scroller();
}

void DesktopHost::ReleaseViewSurface() {
    frame_.view()->endCommandSurface();
}

void DesktopHost::InvalidateView() {
    frame_.view()->invalidate();
}

void DesktopHost::SetStatusPane(int pane, std::string_view utf8) {
    frame_.setPaneText(pane, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void DesktopHost::OfferToSaveBeforeExit() {
    frame_.saveModified();
}

bool DesktopHost::RunMaterialDialog(MaterialForm& form) {
    return MaterialDialog::Run(form, &frame_);
}

bool DesktopHost::RunBoundaryDialog(BoundaryForm& form) {
    return BoundaryDialog::Run(form, &frame_);
}

int DesktopHost::RunLayerDialog(LayerForm& form) {
    return LayerDialog::Run(form, &frame_);
}

bool DesktopHost::RunHarmonicDialog(HarmonicForm& form) {
    return HarmonicDialog::Run(form, &frame_);
}

bool DesktopHost::RunWinterDialog(WinterForm& form) {
    return WinterDialog::Run(form, &frame_);
}

} // namespace zelvin
