#include "document/sheet/SheetBridges.h"

#include "document/ProcessState.h"
#include "document/io/BridgeFile.h"

namespace zelvin {

bool LoadSheetBridges(const std::vector<std::string>& paths, const ProcessState& state,
                      std::vector<std::shared_ptr<const SheetBridge>>& bridges, std::string& error) {
    if (paths.empty())
        return true;
    const BridgeMaterialLookup lookup =
        LoadBridgeLibraryLookup(state.materialLibraryPath, state.materialFactorsPath, state.userLibraryPath);
    std::vector<std::shared_ptr<const SheetBridge>> loaded;
    for (const std::string& path : paths) {
        auto bridge = std::make_shared<SheetBridge>();
        bridge->label = path;
        if (const FileStatus read = ReadBridgeFile(path, lookup, bridge->model); !read) {
            error = read.message;
            return false;
        }
        bridge->result = CalculateBridge(bridge->model);
        if (!bridge->result.ok) {
            error = path + "：" + bridge->result.message;
            return false;
        }
        loaded.push_back(std::move(bridge));
    }
    bridges = std::move(loaded);
    return true;
}

} // namespace zelvin
