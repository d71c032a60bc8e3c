#include "bridge/BridgeSummary.h"

#include "platform/Format.h"

namespace zelvin {

std::string BridgeVerdictText(const BridgeResult& r) {
    const BridgeSurfaceMinimum* coldest = r.MinimumOf(0);
    if (!coldest || !r.dewPoint || !r.condensationFree)
        return "无法判断内表面是否结露（第一个环境没有接触实体表面）";
    return Format("θsi,min = %.2f ℃ %s 露点 td = %.2f ℃（%s，相对湿度 %.0f %%）：%s", coldest->temperature,
                  *r.condensationFree ? ">" : "≤", *r.dewPoint, r.environments[0].c_str(), r.indoorHumidity,
                  *r.condensationFree ? "内表面不结露" : "内表面结露");
}

std::vector<std::string> BridgeSummaryLines(const BridgeModel& model, const BridgeResult& r) {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < r.heatFlows.size(); ++k)
        lines.push_back(Format("热流 %s：%.4f W/m", r.environments[k].c_str(), r.heatFlows[k]));
    for (const BridgeCoupling& c : r.coupling)
        lines.push_back(Format("线传热耦合系数 L2D（%s—%s）：%.5f W/(m·K)", r.environments[c.first].c_str(),
                               r.environments[c.second].c_str(), c.l2d));
    if (r.psi)
        lines.push_back(Format("线传热系数 ψ = L2D − ΣU·l = %.5f − %.5f = %.5f W/(m·K)", *r.l2d,
                               *r.flankingTerm, *r.psi));
    else
        lines.push_back("线传热系数 ψ：未给出一维参照截面，不计算");
    for (const BridgeSurfaceMinimum& m : r.minima)
        lines.push_back(Format("最低表面温度 %s：%.2f ℃，位于 x = %.1f mm，y = %.1f mm",
                               r.environments[m.environment].c_str(), m.temperature, m.x, m.y));
    if (r.fRsi)
        lines.push_back(Format("温度因子 fRsi = %.4f", *r.fRsi));
    lines.push_back(BridgeVerdictText(r));
    for (const BridgeProbeValue& p : r.probes) {
        if (p.temperature)
            lines.push_back(Format("测点 (%.1f, %.1f) mm：%.3f ℃", p.x, p.y, *p.temperature));
        else
            lines.push_back(Format("测点 (%.1f, %.1f) mm：不在实体内", p.x, p.y));
    }
    const BridgeLevel* last = r.levels.empty() ? nullptr : &r.levels.back();
    lines.push_back(Format("网格 %lld 个单元（最大单元 %.3g mm）；%s", static_cast<long long>(r.cells),
                           last ? last->cellSize : 0.0,
                           r.converged
                               ? Format("网格加密一倍，L2D 变化小于 %.3g %%", model.tolerance * 100).c_str()
                               : "未达到收敛容差（网格已达上限）"));
    return lines;
}

} // namespace zelvin
