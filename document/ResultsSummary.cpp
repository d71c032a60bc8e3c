#include "document/ResultsSummary.h"

#include "document/CZelvinDoc.h"
#include "platform/Format.h"

namespace zelvin {

namespace {

constexpr const char* kStale = "（构造或计算条件已改动，以下是改动前最近一次的结果）\n";

std::string CheckSection(const char* title, const std::optional<CZelvinDoc::CheckOutcome>& outcome,
                         const CZelvinDoc& doc) {
    std::string text = "【";
    text += title;
    text += "】\n";
    if (!outcome) {
        text += "尚未验算。\n";
        return text;
    }
    if (!doc.StillDescribedBy(outcome->inputs))
        text += kStale;
    text += outcome->passed ? "结论：满足\n" : "结论：不满足\n";
    text += outcome->text;
    text += '\n';
    return text;
}

} // namespace

std::string ResultsSummaryText(const CZelvinDoc& doc) {
    std::string text = "【隔热验算（计算温度分布）】\n";
    const RunResult& run = doc.lastRun;
    if (!run.accepted) {
        text += "尚未计算。\n";
    } else {
        if (doc.field().fieldComputed != 1)
            text += kStale;
        const double k = run.coefficientK;
        text += Format("传热系数 K = %.3f W/(m²·K)\n", k);
        if (k > 0)
            text += Format("传热阻 R0 = 1/K = %.3f m²·K/W\n", 1.0 / k);
        text += Format("热惰性指标 D = %.2f\n", static_cast<double>(run.inertiaD));
        const Verdict& v = run.verdict;
        if (!v.orientationError)
            text += Format("内表面最高温度 θi,max = %.2f ℃，限值 %.2f ℃：%s\n", static_cast<double>(v.theta),
                           static_cast<double>(v.limit), v.passed ? "满足" : "不满足");
        if (!v.text.empty()) {
            text += v.text;
            text += '\n';
        }
    }
    text += '\n';
    text += CheckSection("冬季保温验算", doc.lastWinterInsulation, doc);
    text += '\n';
    text += CheckSection("内部冷凝验算", doc.lastCondensation, doc);
    return text;
}

} // namespace zelvin
