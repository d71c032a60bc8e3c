#include "document/CommandTable.h"

#include "document/CZelvinDoc.h"
#include "engine/Attenuation.h"

namespace zelvin {

namespace {

bool Always(const CZelvinDoc&) {
    return true;
}
bool HasLayers(const CZelvinDoc& doc) {
    return doc.field().layerSet.layerCount > 0;
}
bool CanCompute(const CZelvinDoc& doc) {
    return doc.computeEnabled != 0;
}
bool Computed(const CZelvinDoc& doc) {
    return doc.field().fieldComputed == 1;
}
bool ComputedAtAll(const CZelvinDoc& doc) {
    return doc.field().fieldComputed != 0;
}
bool FourierReady(const CZelvinDoc& doc) {
    return doc.fourierReady != 0;
}

// The three wave commands by which of the indoor-air and sol-air waves vary.
bool OutdoorWaveOnly(const CZelvinDoc& doc) {
    return EnvelopeApplies(doc.field());
}
bool IndoorWaveOnly(const CZelvinDoc& doc) {
    return InnerSurfaceApplies(doc.field());
}
bool BothWaves(const CZelvinDoc& doc) {
    return TwoWayApplies(doc.field());
}

bool CreateModeOn(const CZelvinDoc& doc) {
    return doc.state().createMode == 1;
}
bool ModifyModeOn(const CZelvinDoc& doc) {
    return doc.state().modifyMode == 1;
}
bool GridShown(const CZelvinDoc& doc) {
    return doc.field().showGrid == 1;
}
bool SlowDrawOn(const CZelvinDoc& doc) {
    return doc.field().slowDraw == 1;
}

constexpr std::string_view kConstruction = "墙体构造";
constexpr std::string_view kAnalysis = "计算分析";

} // namespace

const std::vector<CommandInfo>& CommandTable() {
    static const std::vector<CommandInfo> table = {
        {kCommandCreateLayer, "生成1层构造层", kConstruction, true,
         "确定1层构造层的厚度与材料\n确定1层构造层的厚度与材料", Always, CreateModeOn},
        {kCommandModifyLayer, "修改1层构造层", kConstruction, true,
         "修改1层构造层的尺寸和材料属性\n修改1层构造层的尺寸和材料属性", HasLayers, ModifyModeOn},
        {kCommandShowGrid, "显示计算网格", kConstruction, true, "显示计算网格\n显示计算网格", Always,
         GridShown},
        {kCommandSortLayers, "构造层左右排序", kConstruction, false, "", HasLayers, nullptr},
        {kCommandBoundaryConditions, "边界条件", kAnalysis, true,
         "计算温度分布时所依据的边界条件\n室内外边界条件", HasLayers, nullptr},
        {kCommandTemperature, "计算温度分布", kAnalysis, true, "计算温度分布\n计算温度分布", CanCompute,
         nullptr},
        {kCommandKAndD, "K 值 、D 值", kAnalysis, true, "传热系数 K 和 热惰性指标 D ", HasLayers, nullptr},
        {kCommandOutdoorSide, "室外侧温度、热流", kAnalysis, true,
         "显示室外空气温度、外壁面温度变化曲线\n显示室外空气温度、外壁面温度变化曲线 ", Computed, nullptr},
        {kCommandIndoorSide, "室内侧温度、热流", kAnalysis, true,
         "显示室内空气温度、内壁面温度变化曲线\n显示室内空气温度、内壁面温度变化曲线", Computed, nullptr},
        {kCommandEnvelopeAttenuation, "围护结构衰减、延迟", kAnalysis, true,
         "显示室外单向波下围护结构的衰减和延迟\n显示室外单向波下围护结构的衰减和延迟", OutdoorWaveOnly,
         nullptr},
        {kCommandInnerSurfaceAttenuation, "室内表面衰减、延迟", kAnalysis, true,
         "显示室内单向波下内表面衰减和延迟\n显示室内单向波下内表面衰减和延迟", IndoorWaveOnly, nullptr},
        {kCommandTwoWayWave, "最高温度、衰减和延迟", kAnalysis, true,
         "显示室内外双向波下的内表面最高温度、衰减和延迟\n显示室内外双向波下的内表面最高温度、衰减和延迟",
         BothWaves, nullptr},
        {kCommandSlowDraw, "", "", true, "放慢曲线的绘制速度\n放慢曲线的绘制速度", Always, SlowDrawOn},
        // The analyses of the sol-air temperature's Fourier series: on no menu and no button.
        {kCommandFourier, "", "", false,
         "求室外综合温度Fourier级数的各阶系数与初始相位\n求室外综合温度Fourier级数的各阶系数与初始相位",
         ComputedAtAll, nullptr},
        {kCommandApproximation, "", "", false, "室外综合温度的n阶谐波逼近\n室外综合温度的n阶谐波逼近",
         FourierReady, nullptr},
        {kCommandSingleHarmonic, "", "", false,
         "室外综合温度第n阶谐波的振幅和初始相位\n室外综合温度第n阶谐波的振幅和初始相位", FourierReady,
         nullptr},
        // The harmonic-method check of the computed day, in the analysis menu.
        {kCommandHarmonicCheck, "谐波法校核", kAnalysis, false,
         "用谐波法（传递矩阵法）校核计算结果\n用谐波法（传递矩阵法）校核计算结果", Computed, nullptr},
    };
    return table;
}

const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& info : CommandTable())
        if (info.id == id)
            return &info;
    return nullptr;
}

bool IsCommandEnabled(int id, const CZelvinDoc& doc) {
    const CommandInfo* info = FindCommand(id);
    return info != nullptr && info->enabled(doc);
}

bool IsCommandChecked(int id, const CZelvinDoc& doc) {
    const CommandInfo* info = FindCommand(id);
    return info != nullptr && info->checked != nullptr && info->checked(doc);
}

} // namespace zelvin
