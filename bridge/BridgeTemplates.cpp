#include "bridge/BridgeTemplates.h"

#include "platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zelvin {

namespace {

struct TemplateRow {
    BridgeTemplateKind kind;
    const char* key;
    const char* name;
};

const TemplateRow kTemplates[] = {
    {BridgeTemplateKind::SlabEdge, "slab", "楼板（保温层在楼板处断开）"},
    {BridgeTemplateKind::SlabEdgeWrapped, "slab-wrapped", "楼板（楼板端部包覆保温）"},
    {BridgeTemplateKind::Column, "column", "钢筋混凝土柱 / 构造柱"},
    {BridgeTemplateKind::ExternalCorner, "corner", "外墙阳角"},
    {BridgeTemplateKind::WindowReveal, "reveal", "窗洞口侧边（窗框以外的洞口侧面）"},
    {BridgeTemplateKind::Parapet, "parapet", "屋面女儿墙"},
    {BridgeTemplateKind::BalconySlab, "balcony", "阳台板"},
};

const TemplateRow& Row(BridgeTemplateKind kind) {
    for (const TemplateRow& r : kTemplates)
        if (r.kind == kind)
            return r;
    return kTemplates[0];
}

// The layers from the outer face inward: their depth ranges in mm from the outer face.
struct Placed {
    int material;
    double from, to;
};

struct Builder {
    BridgeModel m;
    std::vector<Placed> placed; // outermost first
    double thickness = 0;
    int insulation = -1; // the layer of least conductivity (index into placed)
    int structure = -1;  // the thickest layer that is not insulation

    int Material(const std::string& name, double conductivity) {
        for (std::size_t k = 0; k < m.materials.size(); ++k)
            if (m.materials[k].name == name && m.materials[k].conductivity == conductivity)
                return static_cast<int>(k);
        // Two materials of one name but different λ keep both, the second named apart.
        std::string unique = name;
        for (int n = 2; std::any_of(m.materials.begin(), m.materials.end(),
                                    [&](const BridgeMaterial& b) { return b.name == unique; });
             ++n)
            unique = Format("%s (%d)", name.c_str(), n);
        BridgeMaterial material;
        material.name = unique;
        material.conductivity = material.enteredConductivity = conductivity;
        m.materials.push_back(material);
        return static_cast<int>(m.materials.size()) - 1;
    }

    void Solid(int material, double x0, double y0, double x1, double y1) {
        if (x1 > x0 && y1 > y0)
            m.solids.push_back({material, {x0, y0, x1 - x0, y1 - y0}});
    }
    void Air(const char* name, double t, double rs, double x0, double y0, double x1, double y1) {
        if (x1 > x0 && y1 > y0)
            m.environments.push_back({name, t, rs, {}, {x0, y0, x1 - x0, y1 - y0}});
    }
    // The wall's layers across x (outer face at x = 0, room side at x = thickness) from y0 to y1.
    void WallAcrossX(double y0, double y1) {
        for (const Placed& p : placed)
            Solid(p.material, p.from, y0, p.to, y1);
    }
};

std::string CheckLayers(const std::vector<BridgeWallLayer>& layers) {
    if (layers.empty())
        return "墙体没有构造层";
    for (const BridgeWallLayer& l : layers)
        if (!std::isfinite(l.thickness) || l.thickness < kBridgeMinSizeMm || l.thickness > 5000 ||
            !std::isfinite(l.conductivity) || l.conductivity <= 0)
            return Format("构造层“%s”的厚度或导热系数不可用", l.name.c_str());
    return {};
}

} // namespace

const char* BridgeTemplateName(BridgeTemplateKind kind) {
    return Row(kind).name;
}
const char* BridgeTemplateKey(BridgeTemplateKind kind) {
    return Row(kind).key;
}
bool BridgeTemplateFromKey(const std::string& key, BridgeTemplateKind& kind) {
    for (const TemplateRow& r : kTemplates)
        if (key == r.key) {
            kind = r.kind;
            return true;
        }
    return false;
}
const std::vector<BridgeTemplateKind>& AllBridgeTemplates() {
    static const std::vector<BridgeTemplateKind> all = [] {
        std::vector<BridgeTemplateKind> v;
        for (const TemplateRow& r : kTemplates)
            v.push_back(r.kind);
        return v;
    }();
    return all;
}

const std::vector<BridgeTemplateParameterKey>& BridgeTemplateParameterKeys() {
    using P = BridgeTemplateParameters;
    static const std::vector<BridgeTemplateParameterKey> keys = {
        {"indoorTemperature", &P::indoorTemperature, -60, 60},
        {"outdoorTemperature", &P::outdoorTemperature, -60, 60},
        {"insideResistance", &P::insideResistance, 0, 10},
        {"outsideResistance", &P::outsideResistance, 0, 10},
        {"flankingLength", &P::flankingLength, 1, 20000},
        {"bridgeConductivity", &P::bridgeConductivity, 0.001, 1000},
        {"slabThickness", &P::slabThickness, 1, 20000},
        {"slabDepth", &P::slabDepth, 1, 20000},
        {"columnWidth", &P::columnWidth, 1, 20000},
        {"wrapThickness", &P::wrapThickness, 0, 1000},
        {"revealInsulation", &P::revealInsulation, 0, 1000},
        {"framePosition", &P::framePosition, -1, 5000},
        {"parapetHeight", &P::parapetHeight, 1, 20000},
    };
    return keys;
}

bool SetBridgeTemplateParameter(BridgeTemplateParameters& parameters, const std::string& key, double value,
                                std::string& why) {
    for (const BridgeTemplateParameterKey& k : BridgeTemplateParameterKeys()) {
        if (key != k.key)
            continue;
        if (!std::isfinite(value) || value < k.minimum || value > k.maximum) {
            why = Format("模板参数 %s 须在 %g 至 %g 之间", k.key, k.minimum, k.maximum);
            return false;
        }
        parameters.*k.member = value;
        return true;
    }
    std::string known;
    for (const BridgeTemplateParameterKey& k : BridgeTemplateParameterKeys())
        known += (known.empty() ? "" : "、") + std::string(k.key);
    why = "模板参数“" + key + "”不认识（可用：" + known + "）";
    return false;
}

bool ParseBridgeTemplateParameters(const std::string& text, std::vector<std::pair<std::string, double>>& out,
                                   std::string& why) {
    std::vector<std::pair<std::string, double>> parsed;
    BridgeTemplateParameters check;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t equals = item.find('=');
        double value = 0;
        const char* end = item.data() + item.size();
        const auto [ptr, ec] = equals == std::string::npos
                                   ? std::from_chars_result{item.data(), std::errc::invalid_argument}
                                   : std::from_chars(item.data() + equals + 1, end, value);
        if (equals == std::string::npos || equals + 1 == item.size() || ec != std::errc() || ptr != end) {
            why = "模板参数应写成 键=值，以逗号分隔，而不是“" + item + "”";
            return false;
        }
        const std::string key = item.substr(0, equals);
        if (!SetBridgeTemplateParameter(check, key, value, why))
            return false;
        parsed.emplace_back(key, value);
    }
    out = std::move(parsed);
    return true;
}

std::string BridgeTemplateParametersText(const std::vector<std::pair<std::string, double>>& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters)
        text += (text.empty() ? "" : ",") + key + "=" + Format("%g", value);
    return text;
}

double BridgeWallU(const std::vector<BridgeWallLayer>& layers, const BridgeTemplateParameters& p) {
    double r = p.insideResistance + p.outsideResistance;
    for (const BridgeWallLayer& l : layers)
        r += l.thickness / 1000 / l.conductivity;
    return 1 / r;
}

BridgeModel MakeBridgeTemplate(BridgeTemplateKind kind, const std::vector<BridgeWallLayer>& layers,
                               const BridgeTemplateParameters& p, std::string& error) {
    error = CheckLayers(layers);
    if (!error.empty())
        return {};
    for (double v : {p.flankingLength, p.slabThickness, p.slabDepth, p.columnWidth, p.parapetHeight})
        if (!std::isfinite(v) || v < 1 || v > 20000) {
            error = "模板的尺寸须在 1 至 20000 mm 之间";
            return {};
        }
    if (!std::isfinite(p.bridgeConductivity) || p.bridgeConductivity <= 0 ||
        !std::isfinite(p.wrapThickness) || p.wrapThickness < 0 || !std::isfinite(p.framePosition) ||
        !std::isfinite(p.revealInsulation) || p.revealInsulation < 0 || p.revealInsulation > 1000) {
        error = "模板的材料或保温厚度不可用";
        return {};
    }
    Builder b;
    double at = 0;
    for (std::size_t k = layers.size(); k-- > 0;) {
        const BridgeWallLayer& l = layers[k];
        b.placed.push_back({b.Material(l.name, l.conductivity), at, at + l.thickness});
        at += l.thickness;
    }
    b.thickness = at;
    for (std::size_t k = 0; k < b.placed.size(); ++k) {
        const double lambda = b.m.materials[b.placed[k].material].conductivity;
        if (b.insulation < 0 || lambda < b.m.materials[b.placed[b.insulation].material].conductivity)
            b.insulation = static_cast<int>(k);
    }
    for (std::size_t k = 0; k < b.placed.size(); ++k) {
        if (static_cast<int>(k) == b.insulation && b.placed.size() > 1)
            continue;
        const double t = b.placed[k].to - b.placed[k].from;
        if (b.structure < 0 || t > b.placed[b.structure].to - b.placed[b.structure].from)
            b.structure = static_cast<int>(k);
    }
    const int bridge = b.Material(p.bridgeMaterial, p.bridgeConductivity);
    const Placed& insulation = b.placed[b.insulation];
    const double wrap = p.wrapThickness > 0 ? p.wrapThickness : insulation.to - insulation.from;
    const double t = b.thickness, l = p.flankingLength, ti = p.indoorTemperature, te = p.outdoorTemperature;
    const double rsi = p.insideResistance, rse = p.outsideResistance;
    const double far = 1000 + t + p.slabDepth; // environments reach past the model
    const char* in = "室内";
    const char* out = "室外";
    double flanking = 2 * l;

    switch (kind) {
    case BridgeTemplateKind::SlabEdge:
    case BridgeTemplateKind::SlabEdgeWrapped:
    case BridgeTemplateKind::BalconySlab: {
        // Section: y upward, the slab's middle at y = l; the wall from 0 to 2l.
        const double s0 = l - p.slabThickness / 2, s1 = l + p.slabThickness / 2;
        b.WallAcrossX(0, 2 * l);
        const double start = kind == BridgeTemplateKind::SlabEdgeWrapped ? std::min(wrap, t) : 0;
        const double end = kind == BridgeTemplateKind::BalconySlab ? -p.slabDepth : start;
        if (kind == BridgeTemplateKind::SlabEdgeWrapped)
            b.Solid(insulation.material, 0, s0, start, s1); // the wall's insulation over the edge
        b.Solid(bridge, std::min(start, end), s0, t + p.slabDepth, s1);
        b.Air(in, ti, rsi, t, s1, far, 2 * l);
        b.Air(in, ti, rsi, t, 0, far, s0);
        // Outside: above and below the slab, and beyond a balcony's tip.
        b.Air(out, te, rse, -far, s1, 0, 2 * l + far);
        b.Air(out, te, rse, -far, -far, 0, s0);
        b.Air(out, te, rse, -far, s0, std::min(0.0, end), s1);
        break;
    }
    case BridgeTemplateKind::Column: {
        // Plan: x across the wall, y along it; the column in the middle of the structural layer.
        const double c0 = l - p.columnWidth / 2, c1 = l + p.columnWidth / 2;
        const Placed& s = b.placed[b.structure];
        b.WallAcrossX(0, 2 * l);
        b.Solid(bridge, s.from, c0, s.to, c1);
        b.Air(in, ti, rsi, t, -far, far, 2 * l + far);
        b.Air(out, te, rse, -far, -far, 0, 2 * l + far);
        break;
    }
    case BridgeTemplateKind::ExternalCorner: {
        // Plan: the outer corner at the origin, the room in the quadrant x, y > t; each layer
        // runs round the corner as two rectangles.
        for (const Placed& q : b.placed) {
            b.Solid(q.material, q.from, q.from, l, q.to);
            b.Solid(q.material, q.from, q.from, q.to, l);
        }
        b.Air(in, ti, rsi, t, t, far, far);
        b.Air(out, te, rse, -far, -far, 0, far);
        b.Air(out, te, rse, 0, -far, far, 0);
        flanking = 2 * l; // each wall from the outer corner
        break;
    }
    case BridgeTemplateKind::WindowReveal: {
        // Plan: the wall along y from the opening (y = 0) to l; the frame stands at `frame`
        // from the outer face and is left out as an adiabatic plane; outside it the reveal
        // takes the wall's insulation returned onto it.
        const double frame = p.framePosition >= 0 ? std::min(p.framePosition, t) : insulation.to;
        constexpr double kFrameDepth = 60; // the gap the frame fills (no heat flows through it)
        const double ret = p.revealInsulation;
        b.WallAcrossX(0, l);
        b.Solid(insulation.material, 0, -ret, frame, 0);
        b.Air(in, ti, rsi, t, -far, far, l + far);
        b.Air(in, ti, rsi, std::min(frame + kFrameDepth, t), -far, t, 0);
        b.Air(out, te, rse, -far, -far, 0, l + far);
        b.Air(out, te, rse, 0, -far, frame, -ret);
        flanking = l;
        break;
    }
    case BridgeTemplateKind::Parapet: {
        // Section: the wall from y = 0 up to the parapet's top; the roof slab from the wall's
        // inner face into the room at height l, covered by the wall's insulation; the parapet's
        // top and its inner face (above the roof) outside, covered by the insulation too.
        const double s0 = l, s1 = l + p.slabThickness, top = s1 + wrap + p.parapetHeight;
        const Placed& s = b.placed[b.structure];
        b.WallAcrossX(0, top);
        b.Solid(bridge, s.from, s0, t + p.slabDepth, s1);                // slab into the wall
        b.Solid(insulation.material, t, s1, t + p.slabDepth, s1 + wrap); // roof insulation
        b.Solid(insulation.material, t, s1 + wrap, t + std::min(wrap, p.slabDepth), top);  // parapet's inside
        b.Solid(insulation.material, 0, top, t + std::min(wrap, p.slabDepth), top + wrap); // its top
        // The slab and its insulation end at a cut-off plane (nothing beyond them).
        const double inner = t + std::min(wrap, p.slabDepth);
        b.Air(in, ti, rsi, t, -far, t + p.slabDepth, s0);
        b.Air(out, te, rse, -far, -far, 0, top + far);
        b.Air(out, te, rse, 0, top + wrap, inner, top + far);
        b.Air(out, te, rse, inner, s1 + wrap, t + p.slabDepth, top + far);
        flanking = l; // the wall below the slab; the roof's own section is not a flanking part here
        break;
    }
    }
    b.m.flanking.push_back({in, out, BridgeWallU(layers, p), flanking});
    if (std::string why = CheckBridgeModel(b.m); !why.empty()) {
        error = why;
        return {};
    }
    return b.m;
}

} // namespace zelvin
