#include "document/commands/CommandRules.h"

#include "document/CZelvinDoc.h"
#include "engine/Attenuation.h"

namespace zelvin::rules {

bool HasLayers(const CZelvinDoc& doc) {
    return doc.field().layerSet.layerCount > 0;
}
bool CanCompute(const CZelvinDoc& doc) {
    return doc.computeEnabled;
}
bool Computed(const CZelvinDoc& doc) {
    return doc.field().fieldComputed == 1;
}
bool ComputedAtAll(const CZelvinDoc& doc) {
    return doc.field().fieldComputed != 0;
}
bool FourierReady(const CZelvinDoc& doc) {
    return doc.fourierReady;
}

std::string WhyNoLayers(const CZelvinDoc& doc) {
    return HasLayers(doc) ? std::string() : "请先在 墙体构造 中生成构造层";
}
std::string WhyCannotCompute(const CZelvinDoc& doc) {
    if (!HasLayers(doc))
        return WhyNoLayers(doc);
    return CanCompute(doc) ? std::string() : "请先在 边界条件 中选择城市";
}
std::string WhyNotComputed(const CZelvinDoc& doc) {
    if (Computed(doc))
        return {};
    if (!CanCompute(doc))
        return WhyCannotCompute(doc);
    return ComputedAtAll(doc) ? "构造或边界条件已修改，请重新 计算温度分布" : "请先 计算温度分布";
}
std::string WhyNotComputedAtAll(const CZelvinDoc& doc) {
    if (ComputedAtAll(doc))
        return {};
    return CanCompute(doc) ? "请先 计算温度分布" : WhyCannotCompute(doc);
}
std::string WhyNoFourier(const CZelvinDoc& doc) {
    if (FourierReady(doc))
        return {};
    return ComputedAtAll(doc) ? "请先求 Fourier级数系数、初始相位" : WhyNotComputedAtAll(doc);
}
std::string WhyNoEnvelopeWave(const CZelvinDoc& doc) {
    if (EnvelopeApplies(doc.field()))
        return {};
    return Computed(doc) ? "只用于室内气温不变（空调房间）、室外综合温度变化的计算" : WhyNotComputed(doc);
}
std::string WhyNoInnerSurfaceWave(const CZelvinDoc& doc) {
    if (InnerSurfaceApplies(doc.field()))
        return {};
    return Computed(doc) ? "只用于室外综合温度不变、室内气温变化的计算" : WhyNotComputed(doc);
}
std::string WhyNoTwoWayWave(const CZelvinDoc& doc) {
    if (TwoWayApplies(doc.field()))
        return {};
    return Computed(doc) ? "只用于室内外温度都变化（自然通风房间）的计算" : WhyNotComputed(doc);
}

} // namespace zelvin::rules
