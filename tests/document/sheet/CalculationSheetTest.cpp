#include "document/sheet/CalculationSheetBuilder.h"

#include "../DocumentTestSupport.h"
#include "SheetTestSupport.h"
#include "document/LayerCorrection.h"
#include "document/sheet/ProjectFields.h"
#include "document/sheet/SheetText.h"
#include "engine/SteadyIndices.h"
#include "engine/Verdict.h"
#include "platform/Gbk.h"
#include "platform/RecordingSurface.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zelvin {
namespace {

using testing::SampleCase;
using testing::ScratchFolder;

SheetInputs InputsFor(const CZelvinDoc& doc) {
    SheetInputs in = DefaultSheetInputs(doc);
    in.today = "2026-12-31";
    return in;
}

std::vector<std::string> SectionIds(const CalculationSheet& sheet) {
    std::vector<std::string> ids;
    for (const SheetSection& s : sheet.sections)
        ids.push_back(s.id);
    return ids;
}

const SheetTable* FirstTable(const SheetSection& section) {
    for (const SheetBlock& b : section.blocks)
        if (const auto* t = std::get_if<SheetTable>(&b))
            return t;
    return nullptr;
}

std::vector<const SheetFigure*> Figures(const SheetSection& section) {
    std::vector<const SheetFigure*> out;
    for (const SheetBlock& b : section.blocks)
        if (const auto* f = std::get_if<SheetFigure>(&b))
            out.push_back(f);
    return out;
}

// Every figure-like slip the sheet must never show.
void ExpectNoBrokenFigures(const std::string& text) {
    for (const char* bad : {"nan", "NaN", "inf", "????", "%"})
        EXPECT_EQ(text.find(bad), std::string::npos) << bad << " in:\n" << text;
}

TEST(CalculationSheet, AnUncomputedDocumentHoldsTheFirstFourPartsAndSaysNoCheckWasRun) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    const CalculationSheet sheet = BuildCalculationSheet(InputsFor(*c.doc));

    EXPECT_EQ(SectionIds(sheet),
              (std::vector<std::string>{"title", "basis", "outdoor", "layers", "winter", "conclusion"}));
    EXPECT_FALSE(sheet.checked);
    EXPECT_FALSE(sheet.HasValue("thetaMax"));
    EXPECT_FALSE(sheet.HasValue("margin"));
    EXPECT_TRUE(sheet.HasValue("K"));
    EXPECT_NE(sheet.PlainText().find("隔热验算：未进行。文档的温度分布尚未计算"), std::string::npos);
    ExpectNoBrokenFigures(sheet.PlainText());
}

struct CheckCase {
    const char* name;
    const char* sample;
    FormControl BoundaryForm::Controls::*orientation;
    bool airConditioned;
};

class ComputedSheet : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ComputedSheet, StatesTheCheckWithItsLimitMarginAndVerdict) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open(GetParam().sample));
    ASSERT_TRUE(c.Confirm(GetParam().orientation, GetParam().airConditioned));
    ASSERT_TRUE(c.Compute());
    const CalculationSheet sheet = BuildCalculationSheet(InputsFor(*c.doc));
    const TempField& f = c.doc->field();
    const Verdict v = ComputeVerdict(f, c.doc->airConditionedRoom, c.doc->verdictCityName);

    EXPECT_EQ(SectionIds(sheet), (std::vector<std::string>{"title", "basis", "outdoor", "layers", "check",
                                                           "charts", "winter", "conclusion"}));
    ASSERT_TRUE(sheet.checked);
    EXPECT_EQ(sheet.passed, v.passed);
    EXPECT_FLOAT_EQ(sheet.Value("thetaMax"), v.theta);
    EXPECT_FLOAT_EQ(sheet.Value("limit"), v.limit);
    const double margin = sheet.Value("margin");
    EXPECT_NEAR(margin, static_cast<double>(v.limit) - v.theta, 1e-6);
    // The margin's sign is the verdict.
    EXPECT_EQ(margin >= 0, v.passed) << margin;

    if (GetParam().airConditioned) {
        const double step = v.isRoof ? (v.heavy ? 2.5 : 3.5) : (v.heavy ? 2.0 : 3.0);
        EXPECT_NEAR(sheet.Value("limit"), f.seriesStats[kIndoorAir][kMax] + step, 1e-4);
        EXPECT_DOUBLE_EQ(sheet.Value("limitStep"), step);
    } else {
        EXPECT_FLOAT_EQ(sheet.Value("limit"), f.seriesStats[kOutdoorAir][kMax]);
    }

    // The verdict word is bold, in the check and in the conclusion's first sentence, and only
    // the right one.
    const std::string word = v.passed ? "满足" : "不满足";
    int bold = 0;
    for (const SheetBlock& b : sheet.Section("check")->blocks)
        if (const auto* p = std::get_if<SheetParagraph>(&b))
            for (const SheetRun& r : p->runs)
                if (r.bold) {
                    EXPECT_EQ(r.text, word);
                    ++bold;
                }
    EXPECT_EQ(bold, 1);
    const auto* summer = std::get_if<SheetParagraph>(&sheet.Section("conclusion")->blocks.at(0));
    ASSERT_NE(summer, nullptr);
    ASSERT_EQ(summer->runs.size(), 3u);
    EXPECT_TRUE(summer->runs[0].text.starts_with("1. 隔热验算：")) << summer->runs[0].text;
    EXPECT_TRUE(summer->runs[1].bold);
    EXPECT_EQ(summer->runs[1].text, word);
    const std::string clause = v.isRoof ? "第6.2.1条" : "第6.1.1条";
    EXPECT_NE(summer->runs[2].text.find("GB 50176-2016" + clause), std::string::npos);
    EXPECT_NE(sheet.Section("basis")->blocks.empty(), true);
    EXPECT_NE(sheet.PlainText().find(clause + "及表" + clause.substr(3, clause.size() - 6)),
              std::string::npos);
    ExpectNoBrokenFigures(sheet.PlainText());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputedSheet,
    ::testing::Values(
        CheckCase{"BrickWestAirConditioned", "brick-wall.zld", &BoundaryForm::Controls::west, true},
        CheckCase{"BrickWestNatural", "brick-wall.zld", &BoundaryForm::Controls::west, false},
        CheckCase{"LightWallSouthAirConditioned", "light-wall.zld", &BoundaryForm::Controls::south, true},
        CheckCase{"RoofAirConditioned", "insulated-roof.zld", &BoundaryForm::Controls::horizontal, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalculationSheet, TheLayerTableRunsFromTheRoomOutwardWithTheIndicesOfTheSection) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("insulated-roof.zld"));
    const CalculationSheet sheet = BuildCalculationSheet(InputsFor(*c.doc));
    const TempField& f = c.doc->field();
    const SteadyIndices ix = ComputeSteadyIndices(f, DesignSection::AsEntered(f.layerSet));
    const SheetTable* t = FirstTable(*sheet.Section("layers"));
    ASSERT_NE(t, nullptr);
    ASSERT_GT(ix.layerCount, 1);
    ASSERT_EQ(t->rows.size(), static_cast<std::size_t>(ix.layerCount + 1)); // and the totals
    for (int i = 0; i < ix.layerCount; ++i) {
        EXPECT_EQ(t->rows[i][0], std::to_string(i + 1));
        EXPECT_EQ(t->rows[i][1], f.layerSet.layers[i].materialName);
    }
    EXPECT_EQ(t->rows.back()[1], "合计"); // in the name column: the number column is too narrow
    EXPECT_FLOAT_EQ(sheet.Value("K"), ix.K);
    EXPECT_FLOAT_EQ(sheet.Value("D"), ix.D);
    EXPECT_FLOAT_EQ(sheet.Value("R0"), ix.R0);
    EXPECT_NEAR(sheet.Value("R0"), ix.Rin + sheet.Value("R") + ix.Rout, 1e-5);
    EXPECT_NE(sheet.PlainText().find(ix.D >= 2.5f ? "属重质围护结构" : "属轻质围护结构"), std::string::npos);
}

// The layer table's μ and H are those the internal condensation check reads (the shipped vapour
// table by material name), so their sum is the check's H0; "—" only where no μ is known.
TEST(CalculationSheet, TheLayerTableTakesTheVapourFiguresOfTheCondensationCheck) {
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    SheetInputs in = InputsFor(*c.doc);
    in.checks = *SheetChecks::Parse("condensation");
    const CalculationSheet sheet = BuildCalculationSheet(in);
    const SheetTable* t = FirstTable(*sheet.Section("layers"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->header.size(), 13u);
    ASSERT_EQ(t->rows.size(), 4u);
    EXPECT_EQ(t->rows[0][11], "—"); // 石灰石膏砂浆: not in the table
    EXPECT_EQ(t->rows[1][11], "1.0500");
    EXPECT_EQ(t->rows[2][11], "0.2100");
    EXPECT_EQ(t->rows[2][12], SheetNumber(0.020 / 0.21e-4, 1));
    EXPECT_EQ(t->rows[3][12], "—"); // a sum with an unknown layer is not given

    in.checks = *SheetChecks::Parse("summer");
    const CalculationSheet summer = BuildCalculationSheet(in);
    EXPECT_EQ(FirstTable(*summer.Section("layers"))->header.size(), 11u);
}

// A factor of table B.2 is named with its cell and confidence under the layer table and in the
// basis; a typed one says it was typed; without a factor neither note appears.
TEST(CalculationSheet, TheLayerTableNamesEachFactorsSourceAndConfidence) {
    struct Case {
        float factor; // 0: none
        const char* note;
    };
    const Case cases[] = {
        {1.10F, "修正系数 a 的来源（第 3 层：表B.2 挤塑聚苯板 (XPS)，"},
        {1.30F, "修正系数 a 的来源（第 3 层：本层输入"},
        {0.0F, nullptr},
    };
    for (const Case& k : cases) {
        ScopedMessageRecorder messages;
        SampleCase c;
        ASSERT_TRUE(c.Open("insulated-roof.zld"));
        ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::horizontal, true)); // 北京: 寒冷
        Rect& set = c.doc->field().layerSet;
        set.layers[2].materialName = "挤塑聚苯板XPS";
        if (k.factor > 0)
            WriteLayerCorrection(c.doc->companion(), LiveLayerOfSlot(set, 2), {k.factor, true});
        const std::string text = BuildCalculationSheet(InputsFor(*c.doc)).PlainText();
        SCOPED_TRACE(k.factor);
        if (k.note) {
            EXPECT_NE(text.find(k.note), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find("修正系数 a 的来源"), std::string::npos);
        }
        const bool table = k.factor == 1.10F;
        EXPECT_EQ(text.find("可信度：读自规范原文") != std::string::npos, table);
        EXPECT_EQ(text.find("表B.2 的使用部位与城市的气候区取值") != std::string::npos, table);
    }
}

TEST(CalculationSheet, ALayerThatCannotBeComputedIsSaidSoInsteadOfPrintedAsANumber) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    c.doc->field().layerSet.layers[0].conductivity = 0;
    const CalculationSheet sheet = BuildCalculationSheet(InputsFor(*c.doc));
    EXPECT_FALSE(sheet.HasValue("K"));
    EXPECT_NE(sheet.PlainText().find("无法计算"), std::string::npos);
    ExpectNoBrokenFigures(sheet.PlainText());
}

TEST(CalculationSheet, TheTitleBlockShowsTheProjectFieldsAndFallsBackToTheCityAndToday) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
    ProjectFields p;
    p.name = "某住宅楼";
    p.component = "西外墙";
    p.designer = "张三";
    p.StoreIn(c.doc->companion());
    const CalculationSheet sheet = BuildCalculationSheet(InputsFor(*c.doc));
    const SheetTable* t = FirstTable(*sheet.Section("title"));
    ASSERT_NE(t, nullptr);
    std::map<std::string, std::string> rows;
    for (const auto& row : t->rows)
        rows[row[0]] = row[1];
    EXPECT_EQ(rows["工程名称"], "某住宅楼");
    EXPECT_EQ(rows["构件名称"], "西外墙");
    EXPECT_EQ(rows["设计人"], "张三");
    EXPECT_EQ(rows["建设地点"], c.doc->cityName); // no site typed: the city
    EXPECT_EQ(rows["日期"], "2026-12-31");
    EXPECT_EQ(rows["计算软件"], "Zelvin " + ProgramVersion());
    EXPECT_EQ(sheet.title, "西外墙热工计算书"); // the summer and the winter checks
    EXPECT_NE(sheet.header.find("某住宅楼"), std::string::npos);
}

TEST(CalculationSheet, TheChartsAreDrawingsOfTheComputedDayThatOutliveTheDocumentsNextChange) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
    ASSERT_TRUE(c.Compute());
    const CalculationSheet sheet = BuildCalculationSheet(InputsFor(*c.doc));
    const auto figures = Figures(*sheet.Section("charts"));
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0]->id, "indoorChart");
    EXPECT_EQ(figures[1]->id, "sectionProfiles");
    EXPECT_TRUE(sheet.HasValue("attenuation"));
    EXPECT_TRUE(sheet.HasValue("lagHours"));
    EXPECT_TRUE(sheet.HasValue("harmonicAttenuation"));

    RecordingSurface before;
    figures[0]->draw(before);
    c.doc->field().fieldComputed = 0; // the document moves on
    c.doc->field().seriesStats = {};
    RecordingSurface after;
    figures[0]->draw(after);
    ASSERT_FALSE(before.texts().empty());
    ASSERT_EQ(before.texts().size(), after.texts().size());
    for (std::size_t i = 0; i < before.texts().size(); ++i)
        EXPECT_EQ(before.texts()[i]->text, after.texts()[i]->text);

    // The section figure draws every hour's profile (red before noon)
    // and names each layer.
    c.doc->field().fieldHistory = {};
    RecordingSurface profiles;
    figures[1]->draw(profiles);
    int red = 0;
    for (const auto* line : profiles.lines())
        red += line->pen.colour == kRed;
    EXPECT_EQ(red, 12 * (c.doc->field().columnCount + 1));
    std::string drawn;
    for (const auto* t : profiles.texts())
        drawn += t->text + "\n";
    for (int i = 0; i < c.doc->field().layerSet.layerCount; ++i)
        EXPECT_NE(drawn.find(c.doc->field().layerSet.layers[i].materialName), std::string::npos) << drawn;
    EXPECT_GT(figures[1]->sourceWidth, 0);
    EXPECT_GT(figures[1]->sourceHeight, 0);
}

TEST(CalculationSheet, TheClimateSourceIsTheDatabasesOwnDescriptionWhenItHasOne) {
    ScratchFolder folder;
    ProcessState state;
    state.SetDataDirectory(folder.path() + "/");
    EXPECT_NE(ClimateSourceText(state).find("未附来源说明"), std::string::npos);
    // One city of zeros, the end record, then the source record.
    const std::string city = std::string("A") + '\0' + std::string(576, '\0');
    const std::string end = std::string("END") + '\0';
    testing::WriteBytes(folder.file("Solar.bin"), city + end);
    EXPECT_NE(ClimateSourceText(state).find("未附来源说明"), std::string::npos);
    testing::WriteBytes(folder.file("Solar.bin"),
                        city + end + "SOURCE" + '\0' + Utf8ToGbk("由官方逐时表生成") + '\0');
    EXPECT_EQ(ClimateSourceText(state), "由官方逐时表生成");
}

// A sheet without the summer check says so where the summer day would stand and describes no
// summer method or limit; its basis still names every clause of the checks it has.
TEST(CalculationSheet, ASheetWithoutTheSummerCheckListsNoSummerDayOrMethod) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
    SheetInputs in = InputsFor(*c.doc);
    const CalculationSheet all = BuildCalculationSheet(in);
    in.checks = *SheetChecks::Parse("winter,condensation");
    const CalculationSheet winter = BuildCalculationSheet(in);
    EXPECT_NE(FirstTable(*all.Section("outdoor")), nullptr);
    EXPECT_EQ(FirstTable(*winter.Section("outdoor")), nullptr);
    const std::string text = winter.PlainText();
    for (const char* summerOnly : {"气象数据来源", "夏季计算日气象数据", "隔热验算的计算方法", "第6.1.1条"})
        EXPECT_EQ(text.find(summerOnly), std::string::npos) << summerOnly;
    for (const char* used :
         {"本计算书不含隔热验算", "附录表B.4.1", "附录表B.6", "第7.1.3条", "冬季保温与冷凝验算为稳态计算"})
        EXPECT_NE(text.find(used), std::string::npos) << used;
    EXPECT_NE(all.PlainText().find("隔热验算的计算方法"), std::string::npos);
}

// A sheet names the climate data only for a city it has: without one the day's hours are the
// document's own. The winter conditions may name a city of their own.
TEST(CalculationSheet, NamesTheClimateDataOnlyOfACityItHas) {
    struct Case {
        const char* name;
        bool boundaryCity;
        const char* winterCity;
        bool summerSource, winterSource;
    };
    for (const Case& k :
         {Case{"no city", false, "", false, false}, Case{"a winter city only", false, "北京", false, true},
          Case{"the boundary's city", true, "", true, true}}) {
        SCOPED_TRACE(k.name);
        ScopedMessageRecorder messages;
        SampleCase c;
        ASSERT_TRUE(c.Open("brick-wall.zld"));
        ASSERT_EQ(c.doc->field().cityIndex, -1);
        if (k.boundaryCity) {
            ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
        }
        if (*k.winterCity)
            c.doc->companion()["winter"]["city"] = k.winterCity;
        SheetInputs in = InputsFor(*c.doc);
        in.checks.summer = in.checks.winter = in.checks.condensation = true;
        const CalculationSheet sheet = BuildCalculationSheet(in);
        const std::string text = sheet.PlainText();
        EXPECT_EQ(text.find("气象数据来源") != std::string::npos, k.summerSource);
        EXPECT_EQ(text.find(in.climateSource) != std::string::npos, k.summerSource);
        EXPECT_EQ(text.find("GB 50736") != std::string::npos, k.winterSource || k.summerSource);
        EXPECT_EQ(text.find("冬季气象参数") != std::string::npos, k.winterSource);
        // 北京 has a CBED station: te,min is there, so the basis must not say it is missing.
        EXPECT_EQ(text.find("te,min 另取该城市对应的 CBED 站点 北京（54511") != std::string::npos,
                  k.winterSource);
        EXPECT_EQ(text.find("te,min 本数据没有"), std::string::npos);
        if (!k.boundaryCity) {
            EXPECT_NE(text.find("未选择城市，夏季计算日的逐时参数为文档中保存、计算所用的值"),
                      std::string::npos);
        }
    }
}

TEST(ProjectFields, StoreAndReadBackKeepingKeysOfOthers) {
    nlohmann::json companion = {{"winter", {{"te", -9}}}, {"project", {{"name", "旧"}, {"futureKey", 1}}}};
    ProjectFields p = ProjectFields::From(companion);
    EXPECT_EQ(p.name, "旧");
    p.name = "新";
    p.reviewer = "李四";
    p.StoreIn(companion);
    EXPECT_EQ(ProjectFields::From(companion), p);
    EXPECT_EQ(companion["project"]["futureKey"], 1);
    EXPECT_EQ(companion["winter"]["te"], -9);

    ProjectFields empty;
    nlohmann::json onlyOurs = {{"project", {{"name", "x"}}}};
    empty.StoreIn(onlyOurs);
    EXPECT_FALSE(onlyOurs.contains("project")); // nothing left to keep

    const nlohmann::json wrongTypes = {{"project", {{"name", 5}, {"designer", nullptr}}}};
    EXPECT_EQ(ProjectFields::From(wrongTypes), ProjectFields{});
    EXPECT_EQ(ProjectFields::From(nlohmann::json::array()), ProjectFields{});
}

// A damaged file's layer coordinates (±1e30) give a figure of bounded size, drawn without any
// conversion out of range.
TEST(CalculationSheet, TheProfileFigureOfFarOffCoordinatesHasABoundedSource) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
    ASSERT_TRUE(c.Compute());
    Layer& l = c.doc->field().layerSet.layers[0];
    // A layer as thick as its far edge makes it is outside the thickness bound: the sheet
    // takes no results of such a section, so it draws no charts.
    const float right = l.xRight;
    l.xRight = 1e30f;
    EXPECT_EQ(BuildCalculationSheet(InputsFor(*c.doc)).Section("charts"), nullptr);
    l.xRight = right;
    // Far-off drawing heights have no bound: the figure keeps its source within the page.
    l.yTop = -1e30f;
    l.yBottom = 1e30f;
    const CalculationSheet sheet = BuildCalculationSheet(InputsFor(*c.doc));
    ASSERT_NE(sheet.Section("charts"), nullptr);
    const auto figures = Figures(*sheet.Section("charts"));
    ASSERT_EQ(figures.size(), 2u);
    const SheetFigure& profiles = *figures[1];
    EXPECT_GE(profiles.sourceTop, 0);
    EXPECT_LE(profiles.sourceWidth, 2000);
    EXPECT_GE(profiles.sourceHeight, 100);
    EXPECT_LE(profiles.sourceHeight, 2000);
    RecordingSurface drawn;
    profiles.draw(drawn);
}

} // namespace
} // namespace zelvin
