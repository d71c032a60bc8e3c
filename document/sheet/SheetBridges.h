#pragma once
// The thermal bridges a calculation sheet lists: bridge files named for the sheet, each read and
// calculated before the sheet is made. A document keeps its own list in its companion under
// "sheet": {"bridges": [...]}, each file relative to the document's folder (absolute while the
// document has no file of its own, or when it lies on no common path).
#include "bridge/BridgeModel.h"
#include "bridge/BridgeResult.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace zelvin {

class CZelvinDoc;
struct ProcessState;
struct SheetInputs;

struct SheetBridge {
    std::string label; // the file as it was named
    BridgeModel model;
    BridgeResult result;
};

// A bridge file named for a sheet: `label` as the sheet and its messages name it, `path` where
// it is opened.
struct SheetBridgeFile {
    std::string label;
    std::string path;
};

// Reads and calculates every file (library materials from the library files of `state`); false
// with a message naming the first file that cannot be read or calculated, and `bridges` untouched.
bool LoadSheetBridgeFiles(const std::vector<SheetBridgeFile>& files, const ProcessState& state,
                          std::vector<std::shared_ptr<const SheetBridge>>& bridges, std::string& error);
// The same for files named as they are opened (the command line's --bridge).
bool LoadSheetBridges(const std::vector<std::string>& paths, const ProcessState& state,
                      std::vector<std::shared_ptr<const SheetBridge>>& bridges, std::string& error);

// Whether the file at `path` reads as a bridge file (not calculated); the reader's message if not.
std::string SheetBridgeFileFault(const std::string& path, const ProcessState& state);

// The bridge files kept in a companion object, as stored; entries that are not non-empty strings
// are not used.
std::vector<std::string> SheetBridgeEntries(const nlohmann::json& companion);
// Keeps `entries` there (other keys stay); an empty list removes the key.
void StoreSheetBridgeEntries(nlohmann::json& companion, const std::vector<std::string>& entries);

// The entry a file at `path` gets in the companion of the document at `documentPath`: relative
// to its folder; `path` as given while the document has no path.
std::string SheetBridgeEntryFor(const std::string& documentPath, const std::string& path);
// Where an entry of the document at `documentPath` is opened.
std::string SheetBridgeEntryPath(const std::string& documentPath, const std::string& entry);

// The document's own bridge files, resolved against its folder.
std::vector<SheetBridgeFile> DocumentSheetBridgeFiles(const CZelvinDoc& doc);
// Reads and calculates the document's own bridge files into `inputs.bridges`; false with the
// message naming the file that fails.
bool LoadDocumentSheetBridges(const CZelvinDoc& doc, SheetInputs& inputs, std::string& error);

// Replaces the document's bridge files as one undoable project edit; false when nothing changed.
bool SetSheetBridgeEntries(CZelvinDoc& doc, const std::vector<std::string>& entries);

} // namespace zelvin
