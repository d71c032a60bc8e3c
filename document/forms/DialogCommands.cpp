#include "document/forms/DialogCommands.h"

#include "document/CZelvinDoc.h"
#include "document/Host.h"
#include "document/data/CityNames.h"
#include "document/data/MaterialFactors.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/FormText.h"
#include "document/forms/MaterialForm.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/MaterialFiles.h"
#include "platform/Format.h"
#include "platform/Messages.h"

#include <memory>

namespace zelvin {

namespace {

// A data file that cannot be opened ends the program; a damaged one is reported and what
// it held is used. Returns false when the command must give up.
bool AcceptDataFile(const DataFileStatus& status, Host& host) {
    if (status.missing()) {
        ShowMessage(status.message, MessageKind::critical);
        host.OfferToSaveBeforeExit();
        Terminate(1);
        return false;
    }
    if (!status.ok() && !status.message.empty())
        ShowMessage(status.message, MessageKind::warning);
    return true;
}

// What the material dialog offers, the same whichever command opens it: the recent list
// (read once), the library with its correction factors, and the library's factor given back
// to a recent material of the library when the list is first read. False when the command
// must give up.
bool LoadDialogMaterials(CZelvinDoc& doc, Host& host, MaterialLibrary& library) {
    ProcessState& state = doc.state();
    bool recentJustLoaded = false;
    if (!doc.recentListLoaded) {
        int leftOut = 0;
        DataFileStatus recent = LoadRecentMaterials(state.recentListPath, state.recentMaterials, &leftOut);
        // The user's copy could not be made: the shipped one is read (and the user's copy is
        // written on the next save).
        if (recent.missing() && state.recentListPath != state.shippedRecentListPath())
            recent = LoadRecentMaterials(state.shippedRecentListPath(), state.recentMaterials, &leftOut);
        if (!AcceptDataFile(recent, host))
            return false;
        state.recentListAsRead = leftOut > 0 ? FormatRecentMaterials(state.recentMaterials) : std::string();
        doc.recentListLoaded = true;
        recentJustLoaded = true;
    }
    if (!AcceptDataFile(LoadMaterialLibrary(state.materialLibraryPath, library), host))
        return false;
    (void)AcceptDataFile(LoadMaterialFactors(state.materialFactorsPath, library), host);
    // RecentM.txt has no field for the correction factor: a recent material of the library
    // gets the library's factor back, ticked, when the list is first read.
    if (recentJustLoaded) {
        for (std::size_t k = 1; k <= 7; ++k) {
            RecentMaterial& r = state.recentMaterials[k];
            const MaterialEntry* e = FindMaterial(library, r.name);
            if (e && e->correctionFactor > 0 && e->conductivity == r.conductivity) {
                r.correctionFactor = e->correctionFactor;
                r.useCorrection = true;
            }
        }
    }
    return true;
}

} // namespace

void ChooseLayerMaterial(CZelvinDoc& doc, Host& host) {
    ProcessState& state = doc.state();
    auto library = std::make_unique<MaterialLibrary>();
    if (!LoadDialogMaterials(doc, host, *library))
        return;
    host.SetStatusPane(1, host.FirstViewScroller().LowerLeftText());
    MaterialForm form(state, *library);

    state.createMode = !state.createMode;
    if (state.createMode)
        state.modifyMode = false;
    form.colourIndex = state.selectedRecentMaterial - 1;

    if (host.RunMaterialDialog(form))
        form.StoreInto(state);
    else
        state.createMode = false;
}

int PickRecentMaterial(CZelvinDoc& doc, Host& host) {
    ProcessState& state = doc.state();
    // The same materials as the material command: the library's factor follows the material.
    auto library = std::make_unique<MaterialLibrary>();
    if (!LoadDialogMaterials(doc, host, *library))
        return 0;
    const bool createMode = state.createMode;
    const bool modifyMode = state.modifyMode;
    MaterialForm form(state, *library);
    form.colourIndex = state.selectedRecentMaterial - 1;
    const bool confirmed = host.RunMaterialDialog(form);
    state.createMode = createMode;
    state.modifyMode = modifyMode;
    if (!confirmed)
        return 0;
    form.StoreInto(state);
    const int chosen = state.selectedRecentMaterial;
    return chosen >= 1 && chosen <= 7 ? chosen : 0;
}

bool ChooseMaterialOfLayer(CZelvinDoc& doc, int slot, Host& host) {
    ProcessState& state = doc.state();
    if (slot < 0 || slot >= doc.field().layerSet.layerCount || slot >= kMaxLayers)
        return false;
    const int chosen = PickRecentMaterial(doc, host);
    if (chosen == 0)
        return false;
    const RecentMaterial& m = state.recentMaterials[chosen];
    Layer r = doc.field().layerSet.layers[slot];
    r.materialName = FittedMaterialName(m.name);
    r.conductivity = m.conductivity;
    r.density = m.density;
    r.specificHeat = m.specificHeat;
    r.storageCoefficient = m.storageCoefficient;
    r.fillPattern = static_cast<std::uint8_t>(chosen);
    return doc.ChangeLayerMaterial(slot, r);
}

std::shared_ptr<const ClimateDatabase> BoundaryClimate(CZelvinDoc& doc, Host& host) {
    if (doc.state().climateDatabase)
        return doc.state().climateDatabase;
    auto read = std::make_shared<ClimateDatabase>();
    if (!AcceptDataFile(LoadClimateDatabase(doc.state().climateDatabasePath(), *read), host))
        return nullptr;
    return read;
}

void EditBoundaryConditions(CZelvinDoc& doc, Host& host) {
    const std::shared_ptr<const ClimateDatabase> climate = BoundaryClimate(doc, host);
    if (!climate)
        return;
    BoundaryForm form(*climate);
    form.englishCityNames = LoadCityEnglishNames(doc.state().dataDirectory + kCityEnglishNamesFile);
    form.LoadFrom(doc.field());
    if (!host.RunBoundaryDialog(form))
        return;
    form.StoreInto(doc);
}

} // namespace zelvin
