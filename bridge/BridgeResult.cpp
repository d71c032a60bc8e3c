#include "bridge/BridgeResult.h"

#include "analysis/VapourPressure.h"

#include <algorithm>
#include <cmath>

namespace zelvin {

const BridgeSurfaceMinimum* BridgeResult::MinimumOf(int environment) const {
    for (const BridgeSurfaceMinimum& m : minima)
        if (m.environment == environment)
            return &m;
    return nullptr;
}

namespace {

// The grid interval that holds v (the one above on a line), or -1 outside.
int IntervalOf(const std::vector<double>& lines, double v) {
    if (lines.size() < 2 || !(v >= lines.front()) || !(v <= lines.back()))
        return -1;
    const auto it = std::upper_bound(lines.begin(), lines.end(), v);
    const int k = static_cast<int>(it - lines.begin()) - 1;
    return std::min(k, static_cast<int>(lines.size()) - 2);
}

struct Sample {
    double position = 0;
    double value = 0;
    bool solid = false; // a neighbouring cell's centre (not a face or the flat adiabatic side)
};

// The next sample from cell (i, j) along one axis toward `step`: the neighbour's centre, the
// surface on an environment, or the cell's own value where the side is adiabatic.
Sample Beside(const BridgeModel& model, const BridgeField& f, int i, int j, int di, int dj) {
    const BridgeGrid& g = f.grid;
    const int nx = g.nx(), ny = g.ny();
    const int c = i + nx * j;
    const double own = f.temperature[c];
    const bool alongX = di != 0;
    const double width = alongX ? g.x[i + 1] - g.x[i] : g.y[j + 1] - g.y[j];
    const double centre = alongX ? (g.x[i] + g.x[i + 1]) / 2 : (g.y[j] + g.y[j + 1]) / 2;
    const double face = centre + (alongX ? di : dj) * width / 2;
    const int ni = i + di, nj = j + dj;
    int code;
    if (ni < 0)
        code = g.left[j];
    else if (ni >= nx)
        code = g.right[j];
    else if (nj < 0)
        code = g.below[i];
    else if (nj >= ny)
        code = g.above[i];
    else
        code = g.at(ni, nj);
    if (code >= 0) {
        const double next = alongX ? (g.x[ni] + g.x[ni + 1]) / 2 : (g.y[nj] + g.y[nj + 1]) / 2;
        return {next, f.CellTemperature(ni, nj), true};
    }
    if (code <= kBridgeEnvironmentBase) {
        const BridgeEnvironment& e = model.environments[BridgeEnvironmentOfCode(code)];
        const double half = width / 2 / 1000 / model.materials[g.code[c]].conductivity;
        const double share = half / (half + e.surfaceResistance);
        return {face, own + (e.temperature - own) * share, false};
    }
    return {face, own, false};
}

} // namespace

std::optional<double> BridgeTemperatureAt(const BridgeModel& model, const BridgeField& f, double x,
                                          double y) {
    const BridgeGrid& g = f.grid;
    int i = IntervalOf(g.x, x), j = IntervalOf(g.y, y);
    if (i < 0 || j < 0 || f.temperature.empty())
        return std::nullopt;
    // A point on a grid line belongs to a solid on either side of it.
    if (g.at(i, j) < 0) {
        bool found = false;
        for (int di : {0, -1})
            for (int dj : {0, -1}) {
                const int a = i + di, b = j + dj;
                if (found || a < 0 || b < 0)
                    continue;
                const bool onX = di == 0 || x == g.x[i];
                const bool onY = dj == 0 || y == g.y[j];
                if (onX && onY && g.at(a, b) >= 0) {
                    i = a;
                    j = b;
                    found = true;
                }
            }
        if (!found)
            return std::nullopt;
    }
    const double own = f.CellTemperature(i, j);
    const double cx = (g.x[i] + g.x[i + 1]) / 2, cy = (g.y[j] + g.y[j + 1]) / 2;
    const int di = x >= cx ? 1 : -1, dj = y >= cy ? 1 : -1;
    const Sample sx = Beside(model, f, i, j, di, 0);
    const Sample sy = Beside(model, f, i, j, 0, dj);
    const double fx = sx.position == cx ? 0 : (x - cx) / (sx.position - cx);
    const double fy = sy.position == cy ? 0 : (y - cy) / (sy.position - cy);
    // The diagonal cell where all three neighbours are solid, else a plane through the three samples.
    double corner = sx.value + sy.value - own;
    if (sx.solid && sy.solid && g.at(i + di, j + dj) >= 0)
        corner = f.CellTemperature(i + di, j + dj);
    return own + fx * (sx.value - own) + fy * (sy.value - own) +
           fx * fy * (corner - sx.value - sy.value + own);
}

namespace {

// Everything but the field-independent parts, from one solved grid.
void Evaluate(const BridgeModel& model, BridgeResult& r) {
    const BridgeField& f = r.field;
    r.environments = model.Zones();
    const int n = static_cast<int>(r.environments.size());
    std::vector<double> air(n, 0.0);
    const std::vector<int> zoneOf = model.ZoneOfRectangles();
    for (std::size_t e = 0; e < model.environments.size(); ++e)
        air[zoneOf[e]] = model.environments[e].temperature;
    r.cells = f.grid.cellCount();
    r.heatFlows.assign(n, 0.0);
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i)
            r.heatFlows[i] += air[k] * f.response[k][i];
    r.coupling.clear();
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            r.coupling.push_back({a, b, -(f.response[b][a] + f.response[a][b]) / 2});
    r.l2d = r.coupling.front().l2d;

    r.minima.clear();
    std::vector<int> at(n, -1);
    for (const BridgeFace& face : f.faces) {
        const double own = f.temperature[face.cell];
        const double t = own + (model.environments[face.environment].temperature - own) * face.surfaceShare;
        int& k = at[face.zone];
        if (k < 0) {
            k = static_cast<int>(r.minima.size());
            r.minima.push_back({face.zone, t, face.x, face.y});
        } else if (t < r.minima[k].temperature) {
            r.minima[k] = {face.zone, t, face.x, face.y};
        }
    }
    std::sort(r.minima.begin(), r.minima.end(),
              [](const BridgeSurfaceMinimum& p, const BridgeSurfaceMinimum& q) {
                  return p.environment < q.environment;
              });

    const BridgeEnvironment& inside = model.environments[0];
    const BridgeEnvironment& outside =
        model.environments[std::find(zoneOf.begin(), zoneOf.end(), 1) - zoneOf.begin()];
    const BridgeSurfaceMinimum* coldest = r.MinimumOf(0);
    r.fRsi.reset();
    if (coldest && inside.temperature != outside.temperature)
        r.fRsi = (coldest->temperature - outside.temperature) / (inside.temperature - outside.temperature);
    r.indoorHumidity = inside.relativeHumidity.value_or(kBridgeDefaultIndoorHumidity);
    r.dewPoint = DewPoint(inside.temperature, r.indoorHumidity);
    r.condensationFree.reset();
    if (coldest && std::isfinite(*r.dewPoint))
        r.condensationFree = coldest->temperature > *r.dewPoint;

    r.flankingTerm.reset();
    r.psi.reset();
    double flanking = 0;
    bool any = false;
    for (const BridgeFlanking& s : model.flanking) {
        const int a = model.ZoneIndex(s.first), b = model.ZoneIndex(s.second);
        if (std::min(a, b) == 0 && std::max(a, b) == 1) {
            flanking += s.u * s.length / 1000;
            any = true;
        }
    }
    if (any) {
        r.flankingTerm = flanking;
        r.psi = *r.l2d - flanking;
    }
    r.probes.clear();
    for (const BridgePoint& p : model.probes)
        r.probes.push_back({p.x, p.y, BridgeTemperatureAt(model, f, p.x, p.y)});
}

bool Close(const BridgeResult& finer, const BridgeLevel& coarser, const BridgeModel& model) {
    const BridgeLevel& now = finer.levels.back();
    const double scale = std::max(std::fabs(now.l2d), 1e-12);
    return std::fabs(now.l2d - coarser.l2d) <= model.tolerance * scale &&
           std::fabs(now.minimumSurface - coarser.minimumSurface) <= model.temperatureTolerance;
}

} // namespace

BridgeResult CalculateBridge(const BridgeModel& model, const BridgeOptions& options) {
    BridgeResult r;
    if (std::string why = CheckBridgeModel(model); !why.empty()) {
        r.message = why;
        return r;
    }
    // The coarsest grid: cells of a thirty-second of the solids' larger extent.
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const BridgeSolid& s : model.solids) {
        x0 = std::min(x0, s.box.x);
        x1 = std::max(x1, s.box.right());
        y0 = std::min(y0, s.box.y);
        y1 = std::max(y1, s.box.top());
    }
    double size = options.cellSize.value_or(std::max(x1 - x0, y1 - y0) / 32);
    if (!(size > 0) || !std::isfinite(size)) {
        r.message = "网格尺寸须为正数";
        return r;
    }
    const int maxLevels = options.cellSize ? 1 : 12;
    for (int level = 0; level < maxLevels; ++level, size /= 2) {
        const std::int64_t cells = BridgeGridCellCount(model, size);
        if (cells > (options.cellSize ? kBridgeMaxCells : options.maxCells)) {
            if (level == 0) {
                r.message = "模型的网格过多（矩形边缘太密或网格太细），无法计算";
                return r;
            }
            break; // the finest grid allowed is the result, not converged
        }
        if (options.progress && !options.progress(level, cells)) {
            r.cancelled = true;
            r.message = "计算已取消";
            return r;
        }
        BridgeField field;
        std::string error;
        if (!SolveBridgeField(model, BuildBridgeGrid(model, size), options.solver, field, error)) {
            r.message = error;
            return r;
        }
        r.field = std::move(field);
        Evaluate(model, r);
        const BridgeSurfaceMinimum* coldest = r.MinimumOf(0);
        r.levels.push_back({size, r.cells, *r.l2d, coldest ? coldest->temperature : 0.0});
        if (r.levels.size() >= 2 && Close(r, r.levels[r.levels.size() - 2], model)) {
            r.converged = true;
            break;
        }
    }
    r.ok = true;
    return r;
}

} // namespace zelvin
