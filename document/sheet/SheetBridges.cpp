#include "document/sheet/SheetBridges.h"

#include "document/CZelvinDoc.h"
#include "document/DocumentChange.h"
#include "document/ProcessState.h"
#include "document/io/BridgeFile.h"
#include "document/io/ProjectFile.h"
#include "document/sheet/SheetInputs.h"

#include <nlohmann/json.hpp>

namespace zelvin {

bool LoadSheetBridgeFiles(const std::vector<SheetBridgeFile>& files, const ProcessState& state,
                          std::vector<std::shared_ptr<const SheetBridge>>& bridges, std::string& error) {
    if (files.empty())
        return true;
    const BridgeMaterialLookup lookup =
        LoadBridgeLibraryLookup(state.materialLibraryPath, state.materialFactorsPath, state.userLibraryPath);
    std::vector<std::shared_ptr<const SheetBridge>> loaded;
    for (const SheetBridgeFile& file : files) {
        auto bridge = std::make_shared<SheetBridge>();
        bridge->label = file.label;
        if (const FileStatus read = ReadBridgeFile(file.path, lookup, bridge->model); !read) {
            error = read.message;
            return false;
        }
        bridge->result = CalculateBridge(bridge->model);
        if (!bridge->result.ok) {
            error = file.path + "：" + bridge->result.message;
            return false;
        }
        loaded.push_back(std::move(bridge));
    }
    bridges = std::move(loaded);
    return true;
}

bool LoadSheetBridges(const std::vector<std::string>& paths, const ProcessState& state,
                      std::vector<std::shared_ptr<const SheetBridge>>& bridges, std::string& error) {
    std::vector<SheetBridgeFile> files;
    for (const std::string& path : paths)
        files.push_back({path, path});
    return LoadSheetBridgeFiles(files, state, bridges, error);
}

std::string SheetBridgeFileFault(const std::string& path, const ProcessState& state) {
    const BridgeMaterialLookup lookup =
        LoadBridgeLibraryLookup(state.materialLibraryPath, state.materialFactorsPath, state.userLibraryPath);
    BridgeModel model;
    const FileStatus read = ReadBridgeFile(path, lookup, model);
    return read ? std::string() : read.message;
}

std::vector<std::string> SheetBridgeEntries(const nlohmann::json& companion) {
    std::vector<std::string> entries;
    if (!companion.is_object())
        return entries;
    const auto sheet = companion.find("sheet");
    if (sheet == companion.end() || !sheet->is_object())
        return entries;
    const auto list = sheet->find("bridges");
    if (list == sheet->end() || !list->is_array())
        return entries;
    for (const nlohmann::json& entry : *list)
        if (entry.is_string() && !entry.get_ref<const std::string&>().empty())
            entries.push_back(entry.get<std::string>());
    return entries;
}

void StoreSheetBridgeEntries(nlohmann::json& companion, const std::vector<std::string>& entries) {
    if (!companion.is_object())
        companion = nlohmann::json::object();
    nlohmann::json sheet = companion.contains("sheet") && companion["sheet"].is_object()
                               ? companion["sheet"]
                               : nlohmann::json::object();
    if (entries.empty())
        sheet.erase("bridges");
    else
        sheet["bridges"] = entries;
    if (sheet.empty())
        companion.erase("sheet");
    else
        companion["sheet"] = std::move(sheet);
}

std::string SheetBridgeEntryFor(const std::string& documentPath, const std::string& path) {
    if (documentPath.empty())
        return path;
    return ProjectFile::RelativeSectionPath(documentPath, path);
}

std::string SheetBridgeEntryPath(const std::string& documentPath, const std::string& entry) {
    if (documentPath.empty() || entry[0] == '/')
        return entry;
    return ProjectFile::FolderOf(documentPath) + entry;
}

std::vector<SheetBridgeFile> DocumentSheetBridgeFiles(const CZelvinDoc& doc) {
    std::vector<SheetBridgeFile> files;
    for (const std::string& entry : SheetBridgeEntries(doc.companion()))
        files.push_back({entry, SheetBridgeEntryPath(doc.pathName(), entry)});
    return files;
}

bool LoadDocumentSheetBridges(const CZelvinDoc& doc, SheetInputs& inputs, std::string& error) {
    return LoadSheetBridgeFiles(DocumentSheetBridgeFiles(doc), doc.state(), inputs.bridges, error);
}

bool SetSheetBridgeEntries(CZelvinDoc& doc, const std::vector<std::string>& entries) {
    if (SheetBridgeEntries(doc.companion()) == entries)
        return false;
    return doc.Edit(ChangeKind::Project, "计算书热桥文件", [&] {
        StoreSheetBridgeEntries(doc.companion(), entries);
        return true;
    });
}

} // namespace zelvin
