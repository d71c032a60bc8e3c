// The thermal bridges named for the sheet: each one's ψ, lowest inner surface temperature,
// fRsi, the indoor dew point and the verdict of the surface-condensation check, with a picture
// of its temperature field.
#include "bridge/BridgeDrawing.h"
#include "document/sheet/SheetBridges.h"
#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"

#include <cmath>

namespace zelvin {

namespace {

// The clause of the inner-surface condensation check a bridge is held to.
constexpr const char* kBridgeClause = "第7.2节";
// The picture's size in drawing pixels: at the page's width its 14-pixel face prints at 7 pt.
constexpr int kPictureWidth = 900, kPictureHeight = 500;

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Optional(const std::optional<double>& v, int decimals) {
    return v ? SheetNumber(*v, decimals) : std::string("—");
}

} // namespace

void AddBridgeSection(const SheetContext& context, CalculationSheet& sheet) {
    const auto& bridges = context.inputs().bridges;
    if (bridges.empty())
        return;
    SheetSection& s = sheet.AddSection("bridges", "热桥验算");
    s.Paragraph(
        "热桥按二维稳态传热计算（有限体积法，网格逐次加密一倍，直至线传热耦合系数 L2D 与内表面最低温度"
        "不再变化或单元数达到上限）。线传热系数 ψ = L2D − ΣU·l（U、l 为一维参照截面的传热系数与长度）；"
        "温度因子 fRsi = (θsi,min − te)/(ti − te)；内表面最低温度 θsi,min 高于室内空气露点温度 td "
        "时内表面不结露（" +
        std::string(kDesignCode) + kBridgeClause + "；文件未给出室内相对湿度时取 60 %，附录 C.2.5）。");

    SheetTable t;
    t.caption = "热桥计算结果";
    t.header = {"序号", "热桥文件", "ψ\n（W/(m·K)）", "θsi,min\n（°C）", "fRsi", "td\n（°C）", "结论"};
    t.columnWeights = {3, 14, 6, 6, 5, 5, 7};
    t.numericColumns = {0, 2, 3, 4, 5};
    for (std::size_t i = 0; i < bridges.size(); ++i) {
        const BridgeResult& r = bridges[i]->result;
        const BridgeSurfaceMinimum* coldest = r.MinimumOf(0);
        const std::string verdict =
            r.condensationFree ? (*r.condensationFree ? "不结露" : "结露") : std::string("无法判断");
        t.rows.push_back({std::to_string(i + 1), FileName(bridges[i]->label), Optional(r.psi, 4),
                          coldest ? SheetNumber(coldest->temperature, 2) : std::string("—"),
                          Optional(r.fRsi, 3), Optional(r.dewPoint, 2), verdict});
    }
    s.blocks.emplace_back(std::move(t));

    for (std::size_t i = 0; i < bridges.size(); ++i) {
        const std::shared_ptr<const SheetBridge>& b = bridges[i];
        const BridgeResult& r = b->result;
        const std::string name = "热桥 " + std::to_string(i + 1) + "（" + FileName(b->label) + "）";
        // The picture first, then what it shows.
        SheetFigure fig;
        fig.id = "bridge" + std::to_string(i + 1);
        fig.caption = name + "的温度场（等温线与内表面最低温度点）";
        fig.sourceWidth = kPictureWidth;
        fig.sourceHeight = kPictureHeight;
        fig.maxHeightShare = 0.40;
        fig.draw = [b](DrawingSurface& surface) {
            DrawBridgePicture(surface, b->model, &b->result, kPictureWidth, kPictureHeight, false);
        };
        s.blocks.emplace_back(std::move(fig));
        const BridgeSurfaceMinimum* coldest = r.MinimumOf(0);
        if (!coldest || !r.dewPoint || !r.condensationFree) {
            const std::string why = "第一个环境没有接触实体表面，无法判断内表面是否结露";
            s.Paragraph(name + "：" + why + "。");
            sheet.outcomes.push_back({"bridge", "热桥内表面结露验算（" + FileName(b->label) + "）",
                                      kBridgeClause, false, false, why});
        } else {
            const std::string lead = "θsi,min = " + SheetNumber(coldest->temperature, 2) + " °C " +
                                     (*r.condensationFree ? "> " : "≤ ") +
                                     "td = " + SheetNumber(*r.dewPoint, 2) + " °C（" + r.environments[0] +
                                     "，相对湿度 " + SheetNumber(r.indoorHumidity, 0) + " %）；";
            SheetParagraph p;
            p.runs.push_back({name + "：" + lead, false});
            p.runs.push_back({*r.condensationFree ? "满足" : "不满足", true});
            p.runs.push_back({std::string(kDesignCode) + kBridgeClause + "内表面不结露的要求。", false});
            s.blocks.emplace_back(std::move(p));
            sheet.outcomes.push_back({"bridge", "热桥内表面结露验算（" + FileName(b->label) + "）",
                                      kBridgeClause, true, *r.condensationFree, lead});
        }
        if (!r.converged)
            s.Paragraph(name + "：网格加密到单元数上限仍未收敛，表中为最细网格的结果。");

        if (r.psi)
            sheet.values["bridge" + std::to_string(i + 1) + "Psi"] = *r.psi;
        if (coldest)
            sheet.values["bridge" + std::to_string(i + 1) + "ThetaMin"] = coldest->temperature;
    }
    for (SheetBlock& block : s.blocks)
        if (auto* p = std::get_if<SheetParagraph>(&block))
            for (SheetRun& run : p->runs)
                SheetFullWidthPercent(run.text);
}

} // namespace zelvin
