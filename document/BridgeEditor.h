#pragma once
// The bridge window's model without the window: the bridge being edited, its file, every edit
// as one undo step, and the mouse's moves and resizes with snapping to the other rectangles'
// edges. The window binds its canvas, table and buttons to it.
#include "bridge/BridgeModel.h"
#include "document/io/BridgeFile.h"

#include <string>
#include <vector>

namespace zelvin {

// The rectangles as one list: the solids first, then the environments.
struct BridgeRectangleRef {
    bool environment = false;
    int index = 0;
};

class BridgeEditor {
  public:
    BridgeEditor();

    const BridgeModel& model() const { return model_; }
    const std::string& path() const { return path_; }
    bool modified() const { return modified_; }
    int RectangleCount() const;
    BridgeRectangleRef Ref(int rectangle) const;
    const BridgeRectangle& Box(int rectangle) const;

    // Every change is one of these; each is one undo step and marks the bridge modified.
    // `label` names it in the undo list. A change that makes the model unusable (as
    // CheckBridgeModel says; an empty model is allowed while it is built) is refused with
    // that reason and changes nothing.
    std::string Apply(const std::string& label, const BridgeModel& changed);
    // A rectangle moved or resized to `box`, its edges snapped to the other rectangles' edges
    // within `snapMm`.
    std::string SetBox(int rectangle, BridgeRectangle box, double snapMm, const std::string& label);
    std::string AddSolid(const std::string& material, double conductivity, const BridgeRectangle& box);
    std::string AddEnvironment(const BridgeEnvironment& environment);
    std::string Remove(int rectangle);

    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < history_.size(); }
    std::string UndoLabel() const;
    void Undo();
    void Redo();

    // A new model (a template, a file) replaces the one edited: a fresh history.
    void Replace(const BridgeModel& model, const std::string& path);
    FileStatus Open(const std::string& path, const BridgeMaterialLookup& lookup);
    FileStatus SaveAs(const std::string& path);

    // v snapped to the nearest of `lines` within `tolerance`, else v.
    static double Snap(double v, const std::vector<double>& lines, double tolerance);
    // The x and y edges of every rectangle but `except`.
    void EdgesBesides(int except, std::vector<double>& xs, std::vector<double>& ys) const;

  private:
    struct Step {
        std::string label;
        BridgeModel model;
    };
    BridgeModel model_;
    std::string path_;
    bool modified_ = false;
    std::vector<Step> history_;
    std::size_t at_ = 0;
};

} // namespace zelvin
