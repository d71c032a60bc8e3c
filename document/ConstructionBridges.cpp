#include "document/ConstructionBridges.h"

#include "bridge/BridgeResult.h"

namespace zelvin {

BridgeFigures SolveBridgeFigures(const BridgeModel& model) {
    BridgeFigures f;
    const BridgeResult r = CalculateBridge(model);
    f.ok = r.ok;
    f.message = r.message;
    if (!r.ok)
        return f;
    f.psi = r.psi;
    f.fRsi = r.fRsi;
    f.converged = r.converged;
    if (const BridgeSurfaceMinimum* m = r.MinimumOf(0))
        f.minimumSurfaceTemperature = m->temperature;
    return f;
}

std::vector<ConstructionBridge>
CalculateConstructionBridges(const ProjectConstruction& construction, const std::string& projectFolder,
                             const std::vector<BridgeWallLayer>& wall, const std::string& wallError,
                             const BridgeMaterialLookup& lookup, const BridgeSolver& solve) {
    std::vector<ConstructionBridge> out;
    for (const ProjectBridge& b : construction.bridges) {
        ConstructionBridge c;
        c.name = b.name;
        c.lengthPerArea = construction.LengthPerArea(b);
        BridgeModel model;
        if (!b.file.empty()) {
            c.source = "文件 " + b.file;
            const std::string path = !b.file.empty() && b.file[0] == '/' ? b.file : projectFolder + b.file;
            if (const FileStatus read = ReadBridgeFile(path, lookup, model); !read) {
                c.error = read.message;
                out.push_back(std::move(c));
                continue;
            }
        } else {
            BridgeTemplateKind kind = BridgeTemplateKind::SlabEdge;
            BridgeTemplateFromKey(b.templateKey, kind);
            c.source = std::string("模板 ") + BridgeTemplateName(kind);
            BridgeTemplateParameters parameters;
            std::string why;
            for (const auto& [key, value] : b.parameters)
                if (!SetBridgeTemplateParameter(parameters, key, value, why))
                    break;
            if (why.empty() && wall.empty())
                why = "构造的材料层无法用作模板：" + wallError;
            if (why.empty())
                model = MakeBridgeTemplate(kind, wall, parameters, why);
            if (!why.empty()) {
                c.error = why;
                out.push_back(std::move(c));
                continue;
            }
        }
        c.figures = solve(model);
        if (!c.figures.ok)
            c.error = c.figures.message;
        else if (!c.figures.psi)
            c.error = "热桥文件没有给出两侧的一维构造（\"flanking\"），求不出 ψ";
        if (!c.lengthPerArea && c.error.empty())
            c.error = "构造没有面积，热桥总长无法折算为每平方米的长度";
        out.push_back(std::move(c));
    }
    return out;
}

std::optional<double> BridgeAddition(const std::vector<ConstructionBridge>& bridges) {
    double sum = 0;
    for (const ConstructionBridge& b : bridges) {
        if (!b.figures.psi || !b.lengthPerArea)
            return std::nullopt;
        sum += *b.figures.psi * *b.lengthPerArea;
    }
    return sum;
}

std::string MeanKBasis(ConstructionKind kind) {
    // GB 50189-2015 §3.3.3 item 1, read in the public OCR text (github:Chenz9/building-code-kg
    // @64fbc5ba2cd3 standards/GB50189-2015.yaml, clause 3.3.3): an external wall's K is the mean
    // K with its structural thermal bridges. The text of GB 55015-2021 could not be read.
    if (kind == ConstructionKind::Wall)
        return "平均传热系数 K_m = K + Σψ·l/A：GB 50189-2015 "
               "第3.3.3条第1款规定外墙的传热系数为包括结构性热桥在内的"
               "平均传热系数（据该标准的公开 OCR 文本）；GB 55015-2021 的原文未能读到，未核对其规定。";
    return "平均传热系数 K_m = K + Σψ·l/A：所读规范条文（GB 50189-2015 第3.3.3条）只对外墙规定计入热桥，"
           "未见对" +
           std::string(KindName(kind)) + "的规定；本构造列有热桥，按平均传热系数验算（偏于安全）。";
}

} // namespace zelvin
