#include "document/data/CorrectionFactorTable.h"
#include "document/DesignInputs.h"
#include "document/FactorSourceText.h"
#include "document/LayerCorrection.h"
#include "document/data/FactorZone.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

namespace zelvin {
namespace {

const char* kTable = "group,materials,use,zone,factor,confidence,source\n"
                     "XPS,挤塑聚苯板XPS;挤塑聚苯板XPS不带表皮,external,严寒和寒冷,1.10,read,B.2\n"
                     "XPS,挤塑聚苯板XPS;挤塑聚苯板XPS不带表皮,internal,严寒和寒冷,1.05,read,B.2\n"
                     "XPS,挤塑聚苯板XPS,external,夏热冬冷,,doubtful,B.2\n";

TEST(CorrectionFactorTable, FindsTheCellByMaterialUseAndZone) {
    CorrectionFactorTable t;
    std::istringstream in(kTable);
    ASSERT_TRUE(t.Read(in).ok());
    const CorrectionFactorCell* cold = t.Find("挤塑聚苯板XPS不带表皮", FactorUse::Internal, "寒冷");
    ASSERT_NE(cold, nullptr);
    EXPECT_DOUBLE_EQ(*cold->factor, 1.05);
    EXPECT_DOUBLE_EQ(*t.Find("挤塑聚苯板XPS", FactorUse::External, "严寒")->factor, 1.10);
    EXPECT_FALSE(t.Find("挤塑聚苯板XPS", FactorUse::External, "夏热冬冷")->factor); // lost cell
    EXPECT_EQ(t.Find("挤塑聚苯板XPS", FactorUse::Internal, "温和"), nullptr);
    EXPECT_EQ(t.Find("钢筋混凝土", FactorUse::External, "严寒"), nullptr);
}

TEST(CorrectionFactorTable, DamagedLinesAreLeftOutAndNamed) {
    const char* lines[] = {
        "XPS,挤塑聚苯板XPS,roof,严寒和寒冷,1.10,read,B.2\n", // unknown use
        "XPS,挤塑聚苯板XPS,external,北方,1.10,read,B.2\n",   // unknown zone
        "XPS,挤塑聚苯板XPS,external,温和,0.5,read,B.2\n",    // factor below 1
        "XPS,挤塑聚苯板XPS,external,温和,1.1x,read,B.2\n",   "XPS,挤塑聚苯板XPS,external\n",
    };
    for (const char* line : lines) {
        CorrectionFactorTable t;
        std::istringstream in(std::string(kTable) + line);
        const DataFileStatus s = t.Read(in);
        EXPECT_TRUE(s.damaged()) << line;
        EXPECT_NE(s.message.find("第 5 行"), std::string::npos) << s.message;
        EXPECT_NE(t.Find("挤塑聚苯板XPS", FactorUse::External, "严寒"), nullptr); // the rest is used
    }
}

// A factor that came with the material follows the table; one typed for the layer stays.
TEST(CorrectionFactorTable, TypedFactorWinsOverTheCell) {
    CorrectionFactorTable t;
    std::istringstream in(kTable);
    ASSERT_TRUE(t.Read(in).ok());
    TempField field;
    Rect& set = field.layerSet;
    set.layerCount = 2;
    auto layer = [&](int i, const char* name, float left, float right, float lambda, float rho) {
        Layer& l = set.layers[static_cast<std::size_t>(i)];
        l.materialName = name;
        l.xLeft = left;
        l.xRight = right;
        l.conductivity = lambda;
        l.density = rho;
        l.specificHeat = 1.0F;
        l.divisions = 4;
    };
    layer(0, "钢筋混凝土", 100, 300, 1.74F, 2500);
    layer(1, "挤塑聚苯板XPS", 300, 380, 0.030F, 35);
    FactorZone zone;
    zone.table = &t;
    zone.firstLevel = "严寒";
    zone.libraryFactors["挤塑聚苯板XPS"] = 1.10F;
    for (const auto& [stored, expected] : {std::pair{1.10F, 1.10F}, std::pair{1.30F, 1.30F}}) {
        nlohmann::json companion;
        WriteLayerCorrection(companion, 1, LayerCorrection{stored, true});
        const DesignSection s = MakeDesignSection(field, companion, nullptr, &zone);
        ASSERT_EQ(s.layers.size(), 2U);
        EXPECT_FLOAT_EQ(s.at(1).factor, expected);
        EXPECT_EQ(s.at(1).factorSource.empty(), stored != 1.10F);
    }
    // Inside the concrete the board is internal insulation.
    layer(1, "挤塑聚苯板XPS", 100, 180, 0.030F, 35);
    layer(0, "钢筋混凝土", 180, 380, 1.74F, 2500);
    nlohmann::json companion;
    WriteLayerCorrection(companion, 1, LayerCorrection{1.10F, true});
    EXPECT_FLOAT_EQ(MakeDesignSection(field, companion, nullptr, &zone).at(1).factor, 1.05F);
}

// Every factor says where it comes from: the table's cell with its confidence, the library's
// factor where no cell applies, or the layer's own.
TEST(CorrectionFactorTable, EachFactorNamesItsSourceAndConfidence) {
    CorrectionFactorTable t;
    std::istringstream in(kTable);
    ASSERT_TRUE(t.Read(in).ok());
    TempField field;
    Rect& set = field.layerSet;
    set.layerCount = 2;
    const char* names[] = {"钢筋混凝土", "挤塑聚苯板XPS"};
    for (int i = 0; i < 2; ++i) {
        Layer& l = set.layers[static_cast<std::size_t>(i)];
        l.materialName = names[i];
        l.xLeft = i ? 300.0F : 100.0F;
        l.xRight = i ? 380.0F : 300.0F;
        l.conductivity = i ? 0.030F : 1.74F;
        l.density = i ? 35.0F : 2500.0F;
        l.specificHeat = 1.0F;
        l.divisions = 4;
    }
    struct Case {
        float stored;     // 0: no factor
        const char* zone; // first level, "" for no city
        FactorOrigin origin;
        const char* text; // part of the source text
    };
    const Case cases[] = {
        {1.10F, "严寒", FactorOrigin::Table, "表B.2 XPS"},
        {1.10F, "严寒", FactorOrigin::Table, "可信度：读自规范原文"},
        {1.10F, "夏热冬冷", FactorOrigin::Library, "材料库"}, // the cell was lost
        {1.10F, "", FactorOrigin::Library, "材料库"},
        {1.30F, "严寒", FactorOrigin::Typed, "本层输入"},
        {0.0F, "严寒", FactorOrigin::None, ""},
    };
    for (const Case& c : cases) {
        FactorZone zone;
        zone.table = &t;
        zone.firstLevel = c.zone;
        zone.zoneText = c.zone;
        zone.libraryFactors["挤塑聚苯板XPS"] = 1.10F;
        nlohmann::json companion;
        if (c.stored > 0)
            WriteLayerCorrection(companion, 1, LayerCorrection{c.stored, true});
        const DesignLayer l = MakeDesignSection(field, companion, nullptr, &zone).at(1);
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.stored));
        EXPECT_EQ(l.factorOrigin, c.origin);
        const std::string text = FactorSourceText(l);
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
        EXPECT_EQ(text.empty(), c.origin == FactorOrigin::None);
        EXPECT_EQ(FactorLineText(l).empty(), c.origin == FactorOrigin::None);
    }
}

} // namespace
} // namespace zelvin
