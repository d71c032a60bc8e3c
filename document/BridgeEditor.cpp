#include "document/BridgeEditor.h"

#include <cmath>

namespace zelvin {

BridgeEditor::BridgeEditor() {
    history_.push_back({"", model_});
}

int BridgeEditor::RectangleCount() const {
    return static_cast<int>(model_.solids.size() + model_.environments.size());
}

BridgeRectangleRef BridgeEditor::Ref(int rectangle) const {
    const int solids = static_cast<int>(model_.solids.size());
    return rectangle < solids ? BridgeRectangleRef{false, rectangle}
                              : BridgeRectangleRef{true, rectangle - solids};
}

const BridgeRectangle& BridgeEditor::Box(int rectangle) const {
    const BridgeRectangleRef r = Ref(rectangle);
    return r.environment ? model_.environments[r.index].box : model_.solids[r.index].box;
}

std::string BridgeEditor::Apply(const std::string& label, const BridgeModel& changed) {
    // A model being built may lack its solids or its second environment yet; anything else
    // CheckBridgeModel finds is refused.
    if (!changed.solids.empty() && changed.Zones().size() >= 2)
        if (std::string why = CheckBridgeModel(changed); !why.empty())
            return why;
    for (const BridgeSolid& s : changed.solids)
        if (s.material < 0 || static_cast<std::size_t>(s.material) >= changed.materials.size())
            return "实体的材料不存在";
    model_ = changed;
    history_.resize(at_ + 1);
    history_.push_back({label, model_});
    ++at_;
    modified_ = true;
    return {};
}

double BridgeEditor::Snap(double v, const std::vector<double>& lines, double tolerance) {
    double best = v, distance = tolerance;
    for (double line : lines)
        if (std::fabs(line - v) <= distance) {
            distance = std::fabs(line - v);
            best = line;
        }
    return best;
}

void BridgeEditor::EdgesBesides(int except, std::vector<double>& xs, std::vector<double>& ys) const {
    xs.clear();
    ys.clear();
    for (int k = 0; k < RectangleCount(); ++k) {
        if (k == except)
            continue;
        const BridgeRectangle& b = Box(k);
        xs.insert(xs.end(), {b.x, b.right()});
        ys.insert(ys.end(), {b.y, b.top()});
    }
}

std::string BridgeEditor::SetBox(int rectangle, BridgeRectangle box, double snapMm,
                                 const std::string& label) {
    if (rectangle < 0 || rectangle >= RectangleCount())
        return "没有这个矩形";
    const BridgeRectangle& old = Box(rectangle);
    std::vector<double> xs, ys;
    EdgesBesides(rectangle, xs, ys);
    if (snapMm > 0) {
        const bool moved = box.width == old.width && box.height == old.height;
        if (moved) {
            // A move keeps the size: the edge nearer to a line snaps, the other follows.
            auto shift = [snapMm](double low, double high, const std::vector<double>& lines) {
                const double a = Snap(low, lines, snapMm) - low, b = Snap(high, lines, snapMm) - high;
                if (a == 0 || b == 0)
                    return a + b; // one edge is on no line near it (or on one already)
                return std::fabs(a) <= std::fabs(b) ? a : b;
            };
            box.x += shift(box.x, box.right(), xs);
            box.y += shift(box.y, box.top(), ys);
        } else {
            const double x0 = Snap(box.x, xs, snapMm), x1 = Snap(box.right(), xs, snapMm);
            const double y0 = Snap(box.y, ys, snapMm), y1 = Snap(box.top(), ys, snapMm);
            box = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    if (!(box.width >= kBridgeMinSizeMm) || !(box.height >= kBridgeMinSizeMm))
        return "矩形的宽度和高度须为正";
    BridgeModel changed = model_;
    const BridgeRectangleRef r = Ref(rectangle);
    (r.environment ? changed.environments[r.index].box : changed.solids[r.index].box) = box;
    return Apply(label, changed);
}

std::string BridgeEditor::AddSolid(const std::string& material, double conductivity,
                                   const BridgeRectangle& box) {
    BridgeModel changed = model_;
    const int index = changed.MaterialIndexOrAdd(material, conductivity);
    changed.solids.push_back({index, box});
    return Apply("添加实体", changed);
}

std::string BridgeEditor::AddEnvironment(const BridgeEnvironment& environment) {
    BridgeModel changed = model_;
    changed.environments.push_back(environment);
    return Apply("添加环境", changed);
}

std::string BridgeEditor::Remove(int rectangle) {
    if (rectangle < 0 || rectangle >= RectangleCount())
        return "没有这个矩形";
    BridgeModel changed = model_;
    const BridgeRectangleRef r = Ref(rectangle);
    if (r.environment)
        changed.environments.erase(changed.environments.begin() + r.index);
    else
        changed.solids.erase(changed.solids.begin() + r.index);
    return Apply("删除矩形", changed);
}

std::string BridgeEditor::UndoLabel() const {
    return CanUndo() ? history_[at_].label : std::string();
}

void BridgeEditor::Undo() {
    if (!CanUndo())
        return;
    model_ = history_[--at_].model;
    modified_ = true;
}

void BridgeEditor::Redo() {
    if (!CanRedo())
        return;
    model_ = history_[++at_].model;
    modified_ = true;
}

void BridgeEditor::Replace(const BridgeModel& model, const std::string& path) {
    model_ = model;
    path_ = path;
    history_.assign(1, {"", model_});
    at_ = 0;
    modified_ = path.empty();
}

FileStatus BridgeEditor::Open(const std::string& path, const BridgeMaterialLookup& lookup) {
    BridgeModel read;
    if (FileStatus status = ReadBridgeFile(path, lookup, read); !status)
        return status;
    Replace(read, path);
    modified_ = false;
    return FileStatus::Success();
}

FileStatus BridgeEditor::SaveAs(const std::string& path) {
    if (FileStatus status = WriteBridgeFile(path, model_); !status)
        return status;
    path_ = path;
    modified_ = false;
    return FileStatus::Success();
}

} // namespace zelvin
