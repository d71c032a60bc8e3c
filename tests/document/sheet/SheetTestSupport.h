#pragma once
// A document opened from a shipped sample, its boundary confirmed for a city, and computed.
#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/Host.h"
#include "document/commands/CalculationCommands.h"
#include "document/data/ClimateDatabase.h"
#include "document/forms/BoundaryForm.h"
#include "document/io/ClimateDatabaseReader.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"
#include "tests/document/DocumentTestSupport.h"

#include <memory>
#include <string>

namespace zelvin::testing {

struct SampleCase {
    std::unique_ptr<ProcessState> state = std::make_unique<ProcessState>();
    std::unique_ptr<CZelvinDoc> doc = std::make_unique<CZelvinDoc>(*state);

    // Opens data/samples/<name>; false when it cannot be read.
    bool Open(const std::string& name) {
        state->SetDataDirectory(ZELVIN_BIN_DIR "/");
        return doc->OnOpenDocument(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/" + name).ok;
    }
    // City 0 of the shipped database, the given orientation radio and indoor condition.
    bool Confirm(FormControl BoundaryForm::Controls::*orientationRadio, bool airConditioned) {
        auto climate = std::make_unique<ClimateDatabase>();
        if (!LoadClimateDatabase(state->climateDatabasePath(), *climate).ok())
            return false;
        BoundaryForm form(*climate);
        form.LoadFrom(doc->field());
        form.OnInitDialog();
        form.OnItemchangedCityList(0);
        form.ClickRadio(form.controls.*orientationRadio);
        form.ClickRadio(airConditioned ? form.controls.airConditioned : form.controls.naturalVentilation);
        if (!form.OnConfirm())
            return false;
        form.StoreInto(*doc);
        return true;
    }
    bool Compute() {
        QuietHost host;
        return ExecuteCommand(kCommandTemperature, *doc, host) && doc->field().fieldComputed == 1;
    }
};

} // namespace zelvin::testing
