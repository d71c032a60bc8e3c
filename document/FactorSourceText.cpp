#include "document/FactorSourceText.h"

#include <cstdio>

namespace zelvin {

std::string ConfidenceText(const std::string& confidence) {
    if (confidence == "read")
        return "读自规范原文";
    if (confidence == "inferred")
        return "由规范原文推定";
    if (confidence == "doubtful")
        return "存疑（规范原文的识别文字不清，未能核对）";
    return confidence;
}

std::string FactorSourceText(const DesignLayer& layer) {
    switch (layer.factorOrigin) {
    case FactorOrigin::None:
        return {};
    case FactorOrigin::Table:
        return layer.factorSource + "；可信度：" + ConfidenceText(layer.factorConfidence);
    case FactorOrigin::Library:
        return "材料库的修正系数（materials.csv 所列来源），未按表B.2 的使用部位和气候区取值"
               "（未选城市、城市无气候区或表中该格缺失）";
    case FactorOrigin::Typed:
        return "本层输入或用户材料库的修正系数";
    case FactorOrigin::Stored:
        return "文档保存的修正系数";
    }
    return {};
}

std::string FactorLineText(const DesignLayer& layer) {
    if (!(layer.factor > 0))
        return {};
    char figures[160];
    std::snprintf(figures, sizeof figures, "修正系数 a = %.2f，λc = a·λ = %.4f W/(m·K)",
                  static_cast<double>(layer.factor),
                  static_cast<double>(layer.factor) * static_cast<double>(layer.enteredConductivity));
    return std::string(figures) + (layer.factorInUse ? "（计算用 λc）" : "（未勾选“计算用 λc”：计算用 λ）") +
           "。来源：" + FactorSourceText(layer);
}

} // namespace zelvin
