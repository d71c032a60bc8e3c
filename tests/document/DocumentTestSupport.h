#pragma once
// Helpers shared by the document tests: a scratch folder, a scripted host, layer records.
#include "document/Host.h"
#include "document/forms/HarmonicForm.h"
#include "engine/Layer.h"
#include "engine/LayerFlags.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/NullSurface.h"
#include "platform/RecordingSurface.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace zelvin::testing {

// A folder of its own for one test, removed with everything in it afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvin-doc-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.push_back(entry.path().filename().string());
        return out;
    }

  private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A layer as the view creates it: laid at [xLeft, xRight], one division per 5 mm, the new
// layer's edge names, the given material.
inline Layer MakeLayer(float xLeft, float xRight, const char* nameUtf8, float lambda, float rho, float c,
                       float s, int pattern = 1) {
    Layer r{};
    r.xLeft = xLeft;
    r.xRight = xRight;
    r.yTop = 50;
    r.yBottom = 550;
    r.divisions = static_cast<int>((xRight - xLeft) * 0.2f);
    r.rowDivisions = 1;
    r.fillPattern = static_cast<std::uint8_t>(pattern);
    r.conductivity = lambda;
    r.density = rho;
    r.specificHeat = c;
    r.storageCoefficient = s;
    r.materialName = nameUtf8;
    for (int e = 0; e < 4; ++e) {
        r.edgeName[e] = "内  部边界";
        r.edgeValueText[e].assign(1, '?');
        r.edgeValue[e] = -1;
    }
    return r;
}

// Puts a layer into the next slot with the flag bytes the view gives a new layer.
inline void PutLayer(TempField& field, const Layer& record) {
    Rect& set = field.layerSet;
    const int i = set.layerCount;
    set.layers[i] = record;
    set.layerFlags[i] = LayerFlags{0, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i)};
    set.layerCount = i + 1;
}

// A host without dialogs that records what the commands asked of it.
// A host without a window: the run and the charts draw on nothing; dialogs are not shown.
class QuietHost final : public Host {
  public:
    DrawingSurface* FirstViewSurface() override { return &surface; }
    bool RunMaterialDialog(MaterialForm&) override { return false; }
    bool RunBoundaryDialog(BoundaryForm&) override { return false; }
    int RunLayerDialog(LayerForm&) override { return 2; }
    bool RunHarmonicDialog(HarmonicForm&) override { return false; }
    NullSurface surface;
};

class ScriptedHost : public Host {
  public:
    DrawingSurface* FirstViewSurface() override {
        ++surfaceRequests;
        return hasView ? &surface : nullptr;
    }
    const ViewScroller& FirstViewScroller() const override { return scroller; }
    void ReleaseViewSurface() override { ++surfaceReleases; }
    void InvalidateView() override { ++invalidations; }
    void SetStatusPane(int pane, std::string_view utf8) override {
        statusPanes.emplace_back(pane, std::string(utf8));
    }
    bool RunMaterialDialog(MaterialForm&) override {
        ++materialDialogs;
        return false;
    }
    bool RunBoundaryDialog(BoundaryForm&) override {
        ++boundaryDialogs;
        return false;
    }
    int RunLayerDialog(LayerForm&) override { return 2; }
    // Confirms with harmonicOrder when it is 0 or more, cancels otherwise.
    bool RunHarmonicDialog(HarmonicForm& form) override {
        ++harmonicDialogs;
        harmonicInitialOrder = form.order;
        if (harmonicOrder < 0)
            return false;
        form.order = harmonicOrder;
        return true;
    }

    bool hasView = true;
    RecordingSurface surface;
    ViewScroller scroller; // the view's window, for a test to scroll
    int surfaceRequests = 0;
    int surfaceReleases = 0;
    int invalidations = 0;
    int harmonicDialogs = 0;
    int harmonicOrder = -1;
    int harmonicInitialOrder = -1;
    int materialDialogs = 0;
    int boundaryDialogs = 0;
    std::vector<std::pair<int, std::string>> statusPanes;
};

} // namespace zelvin::testing
