#pragma once
// The thermal bridges a calculation sheet lists: bridge files named for the sheet, each read and
// calculated before the sheet is made.
#include "bridge/BridgeModel.h"
#include "bridge/BridgeResult.h"

#include <memory>
#include <string>
#include <vector>

namespace zelvin {

struct ProcessState;

struct SheetBridge {
    std::string label; // the file as it was named
    BridgeModel model;
    BridgeResult result;
};

// Reads and calculates every file (library materials from the library files of `state`); false
// with a message naming the first file that cannot be read or calculated, and `bridges` untouched.
bool LoadSheetBridges(const std::vector<std::string>& paths, const ProcessState& state,
                      std::vector<std::shared_ptr<const SheetBridge>>& bridges, std::string& error);

} // namespace zelvin
