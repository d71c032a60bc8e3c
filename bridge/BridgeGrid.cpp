#include "bridge/BridgeGrid.h"

#include <algorithm>
#include <cmath>

namespace zelvin {

namespace {

// The first cell at an interval's end is a quarter of the level's size; each next one is half
// as large again, up to the level's size.
constexpr double kFirstCellShare = 0.25;
constexpr double kGrowth = 1.5;

struct BaseLines {
    std::vector<double> x, y; // the rectangle edges inside the box of the solids
    double outsideLeft = NAN, outsideRight = NAN, outsideBelow = NAN, outsideAbove = NAN;
};

void Unique(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

BaseLines MakeBaseLines(const BridgeModel& model) {
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const BridgeSolid& s : model.solids) {
        x0 = std::min(x0, s.box.x);
        x1 = std::max(x1, s.box.right());
        y0 = std::min(y0, s.box.y);
        y1 = std::max(y1, s.box.top());
    }
    std::vector<double> xs, ys;
    auto add = [&](const BridgeRectangle& r) {
        xs.push_back(r.x);
        xs.push_back(r.right());
        ys.push_back(r.y);
        ys.push_back(r.top());
    };
    for (const BridgeSolid& s : model.solids)
        add(s.box);
    for (const BridgeEnvironment& e : model.environments)
        add(e.box);
    Unique(xs);
    Unique(ys);
    BaseLines lines;
    for (double v : xs)
        if (v >= x0 && v <= x1)
            lines.x.push_back(v);
    for (double v : ys)
        if (v >= y0 && v <= y1)
            lines.y.push_back(v);
    // Just outside the box: the middle of the interval up to the next edge, where a rectangle
    // beside the solids is found.
    auto after = std::upper_bound(xs.begin(), xs.end(), x1);
    if (after != xs.end())
        lines.outsideRight = (x1 + *after) / 2;
    auto before = std::lower_bound(xs.begin(), xs.end(), x0);
    if (before != xs.begin())
        lines.outsideLeft = (x0 + *(before - 1)) / 2;
    after = std::upper_bound(ys.begin(), ys.end(), y1);
    if (after != ys.end())
        lines.outsideAbove = (y1 + *after) / 2;
    before = std::lower_bound(ys.begin(), ys.end(), y0);
    if (before != ys.begin())
        lines.outsideBelow = (y0 + *(before - 1)) / 2;
    return lines;
}

bool Inside(const BridgeRectangle& r, double px, double py) {
    return px > r.x && px < r.right() && py > r.y && py < r.top();
}

// The code of the point: the last environment over it, else the last solid, else nothing.
int CodeAt(const BridgeModel& model, double px, double py) {
    if (!std::isfinite(px) || !std::isfinite(py))
        return kBridgeVoid;
    for (std::size_t k = model.environments.size(); k-- > 0;)
        if (Inside(model.environments[k].box, px, py))
            return BridgeEnvironmentCode(static_cast<int>(k));
    for (std::size_t k = model.solids.size(); k-- > 0;)
        if (Inside(model.solids[k].box, px, py))
            return model.solids[k].material;
    return kBridgeVoid;
}

// Index ranges of the base intervals a rectangle covers along one axis.
std::pair<int, int> Cover(const std::vector<double>& lines, double a, double b) {
    const int first = static_cast<int>(std::lower_bound(lines.begin(), lines.end(), a) - lines.begin());
    const int last = static_cast<int>(std::lower_bound(lines.begin(), lines.end(), b) - lines.begin());
    return {first, last}; // intervals first .. last-1
}

// Refined lines of one axis and, for each refined cell, its base interval.
void Refine(const std::vector<double>& base, double maxCell, std::vector<double>& lines,
            std::vector<int>& baseOf) {
    lines.clear();
    baseOf.clear();
    std::vector<double> cuts;
    for (std::size_t k = 0; k + 1 < base.size(); ++k) {
        lines.push_back(base[k]);
        cuts.clear();
        GradedCuts(base[k], base[k + 1], maxCell, cuts);
        lines.insert(lines.end(), cuts.begin(), cuts.end());
        baseOf.insert(baseOf.end(), cuts.size() + 1, static_cast<int>(k));
    }
    lines.push_back(base.back());
}

std::int64_t CutCount(const std::vector<double>& base, double maxCell) {
    std::int64_t n = 0;
    std::vector<double> cuts;
    for (std::size_t k = 0; k + 1 < base.size(); ++k) {
        cuts.clear();
        GradedCuts(base[k], base[k + 1], maxCell, cuts);
        n += static_cast<std::int64_t>(cuts.size()) + 1;
    }
    return n;
}

} // namespace

void GradedCuts(double a, double b, double maxCell, std::vector<double>& out) {
    const double length = b - a;
    if (!(maxCell > 0) || !(length > maxCell))
        return;
    // Graded cells at both ends, uniform ones no wider than maxCell between them.
    std::vector<double> ends;
    double total = 0;
    for (double s = kFirstCellShare * maxCell; s < maxCell && 2 * (total + s) <= length; s *= kGrowth) {
        ends.push_back(s);
        total += s;
    }
    const double middle = length - 2 * total;
    const int count = std::max(1, static_cast<int>(std::ceil(middle / maxCell - 1e-9)));
    const std::size_t start = out.size();
    double at = a;
    for (double s : ends)
        out.push_back(at += s);
    for (int k = 1; k < count; ++k)
        out.push_back(at + middle * k / count);
    if (!ends.empty()) {
        at = b - total;
        out.push_back(at);
        for (std::size_t k = ends.size() - 1; k > 0; --k)
            out.push_back(at += ends[k]);
    }
    // Without a middle the two graded runs meet in one cut.
    const double tiny = 1e-9 * std::max(1.0, std::fabs(b));
    std::vector<double> kept;
    for (std::size_t k = start; k < out.size(); ++k)
        if (out[k] > a + tiny && out[k] < b - tiny && (kept.empty() || out[k] > kept.back() + tiny))
            kept.push_back(out[k]);
    out.resize(start);
    out.insert(out.end(), kept.begin(), kept.end());
}

std::int64_t BridgeGridCellCount(const BridgeModel& model, double maxCellMm) {
    const BaseLines base = MakeBaseLines(model);
    return CutCount(base.x, maxCellMm) * CutCount(base.y, maxCellMm);
}

BridgeGrid BuildBridgeGrid(const BridgeModel& model, double maxCellMm) {
    const BaseLines base = MakeBaseLines(model);
    const int bx = static_cast<int>(base.x.size()) - 1;
    const int by = static_cast<int>(base.y.size()) - 1;

    // Each base cell lies wholly inside or outside every rectangle: the rectangles are laid on
    // the base cells in order, solids first, then environments.
    std::vector<int> baseCode(static_cast<std::size_t>(bx) * by, kBridgeVoid);
    auto lay = [&](const BridgeRectangle& r, int code) {
        const auto [i0, i1] = Cover(base.x, r.x, r.right());
        const auto [j0, j1] = Cover(base.y, r.y, r.top());
        for (int j = j0; j < j1 && j < by; ++j)
            for (int i = i0; i < i1 && i < bx; ++i)
                baseCode[static_cast<std::size_t>(i) + static_cast<std::size_t>(bx) * j] = code;
    };
    for (const BridgeSolid& s : model.solids)
        lay(s.box, s.material);
    for (std::size_t k = 0; k < model.environments.size(); ++k)
        lay(model.environments[k].box, BridgeEnvironmentCode(static_cast<int>(k)));

    BridgeGrid grid;
    std::vector<int> ix, jy;
    Refine(base.x, maxCellMm, grid.x, ix);
    Refine(base.y, maxCellMm, grid.y, jy);
    const int nx = grid.nx(), ny = grid.ny();
    grid.code.resize(static_cast<std::size_t>(nx) * ny);
    for (int j = 0; j < ny; ++j) {
        const int* row = baseCode.data() + static_cast<std::size_t>(bx) * jy[j];
        int* out = grid.code.data() + static_cast<std::size_t>(nx) * j;
        for (int i = 0; i < nx; ++i)
            out[i] = row[ix[i]];
    }
    // Beside the grid: the rectangles found just outside the box of the solids.
    grid.left.resize(ny);
    grid.right.resize(ny);
    for (int j = 0; j < ny; ++j) {
        const double cy = (grid.y[j] + grid.y[j + 1]) / 2;
        grid.left[j] = CodeAt(model, base.outsideLeft, cy);
        grid.right[j] = CodeAt(model, base.outsideRight, cy);
    }
    grid.below.resize(nx);
    grid.above.resize(nx);
    for (int i = 0; i < nx; ++i) {
        const double cx = (grid.x[i] + grid.x[i + 1]) / 2;
        grid.below[i] = CodeAt(model, cx, base.outsideBelow);
        grid.above[i] = CodeAt(model, cx, base.outsideAbove);
    }
    return grid;
}

} // namespace zelvin
