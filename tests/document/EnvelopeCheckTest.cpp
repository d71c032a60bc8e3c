#include "document/EnvelopeCheck.h"

#include "DocumentTestSupport.h"
#include "bridge/BridgeResult.h"
#include "document/BridgeWall.h"
#include "document/CZelvinDoc.h"
#include "document/LayerThicknessSearch.h"
#include "document/ProcessState.h"
#include "engine/TempField.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelvin {
namespace {

const std::string kBin = std::string(ZELVIN_BIN_DIR) + "/";

const EnvelopeCheck& Data() {
    static const EnvelopeCheck check = [] {
        EnvelopeCheck c;
        std::string error;
        EXPECT_TRUE(c.Load(kBin, "", error)) << error;
        return c;
    }();
    return check;
}

// A section opened as the program opens it.
struct Opened {
    explicit Opened(const std::string& path) : doc(state) {
        state.SetDataDirectory(kBin);
        const FileStatus s = doc.OnOpenDocument(path);
        EXPECT_TRUE(s.ok) << s.message;
    }
    SectionInput input() const { return {&doc.field(), &doc.companion()}; }

    ScopedMessageRecorder quiet;
    ProcessState state;
    CZelvinDoc doc;
};

EnvelopeContext Beijing() {
    EnvelopeContext c;
    c.city = "北京";
    c.zone = "2B";
    c.building = BuildingType::Residential;
    c.storeys = 6;
    return c;
}

ProjectConstruction Wall(std::vector<int> orientations) {
    ProjectConstruction c;
    c.name = "外墙";
    c.kind = ConstructionKind::Wall;
    c.orientations = std::move(orientations);
    c.indoorCondition = 0;
    return c;
}

TEST(EnvelopeCheck, TheChecksThatApplyFollowTheKind) {
    struct Case {
        ConstructionKind kind;
        CheckSelection applies;
    } cases[] = {
        {ConstructionKind::Wall, {true, true, true, true}},
        {ConstructionKind::Roof, {true, true, true, true}},
        {ConstructionKind::FloorOpen, {false, true, true, true}},
        {ConstructionKind::FloorUnheated, {false, true, false, true}},
        {ConstructionKind::WallUnheated, {false, true, false, true}},
        {ConstructionKind::GroundPerimeter, {false, false, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnvelopeCheck::Applicable(c.kind), c.applies) << KindWord(c.kind);
}

TEST(EnvelopeCheck, AWallGetsOneSummerRowPerOrientationAndTheEnergyLimitWithItsSource) {
    Opened wall(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld");
    const ConstructionResult r = Data().Check(wall.input(), Wall({0, 2}), Beijing(), CheckSelection{});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NEAR(r.K, 1.0 / (0.11 + r.R + 0.04), 1e-12);
    ASSERT_GE(r.checks.size(), 4u);
    EXPECT_EQ(r.checks[0].check, CheckKind::Summer);
    EXPECT_EQ(r.checks[0].orientation, 0);
    EXPECT_EQ(r.checks[1].orientation, 2);
    const CheckRow& energy = r.checks.back();
    ASSERT_EQ(energy.check, CheckKind::Energy);
    EXPECT_DOUBLE_EQ(*energy.limit, 0.45);
    EXPECT_DOUBLE_EQ(*energy.value, r.K);
    EXPECT_NEAR(*energy.margin, 0.45 - r.K, 1e-12);
    EXPECT_EQ(energy.passed, r.K <= 0.45);
    EXPECT_NE(energy.limitSource.find("（转录，未与规范原文核对）"), std::string::npos);
    EXPECT_EQ(energy.confidence, "inferred");
    for (const CheckRow& row : r.checks) {
        if (row.margin && row.check != CheckKind::Condensation) {
            EXPECT_EQ(row.passed, *row.margin >= 0) << CheckWord(row.check);
        }
    }
    EXPECT_EQ(r.passed,
              std::all_of(r.checks.begin(), r.checks.end(), [](const CheckRow& c) { return c.passed; }));
}

TEST(EnvelopeCheck, OrientationsSteppedTogetherGiveWhatEachGivesAlone) {
    Opened wall(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld");
    CheckSelection summer{true, false, false, false};
    const ConstructionResult together = Data().Check(wall.input(), Wall({0, 1, 2, 3}), Beijing(), summer);
    ASSERT_EQ(together.checks.size(), 4u);
    for (int o = 0; o < 4; ++o) {
        const ConstructionResult alone = Data().Check(wall.input(), Wall({o}), Beijing(), summer);
        ASSERT_EQ(alone.checks.size(), 1u);
        EXPECT_EQ(*alone.checks[0].value, *together.checks[static_cast<std::size_t>(o)].value) << o;
        EXPECT_EQ(*alone.checks[0].limit, *together.checks[static_cast<std::size_t>(o)].limit) << o;
    }
}

TEST(EnvelopeCheck, ATypedLimitWinsAndAnUnknownZoneSaysSo) {
    Opened wall(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld");
    CheckSelection energy{false, false, false, true};
    ProjectConstruction typed = Wall({1});
    typed.limit = TypedLimit{9.0, "地方标准"};
    const ConstructionResult t = Data().Check(wall.input(), typed, Beijing(), energy);
    ASSERT_EQ(t.checks.size(), 1u);
    EXPECT_DOUBLE_EQ(*t.checks[0].limit, 9.0);
    EXPECT_TRUE(t.checks[0].passed);
    EXPECT_EQ(t.checks[0].limitSource, "限值来源：用户输入（地方标准）");
    EXPECT_EQ(t.checks[0].confidence, "typed");

    EnvelopeContext unknown = Beijing();
    unknown.zone.clear();
    const ConstructionResult u = Data().Check(wall.input(), Wall({1}), unknown, energy);
    ASSERT_EQ(u.checks.size(), 1u);
    EXPECT_FALSE(u.checks[0].passed);
    EXPECT_FALSE(u.checks[0].limit);
    EXPECT_NE(u.checks[0].text.find("气候区未知"), std::string::npos) << u.checks[0].text;
    EXPECT_FALSE(u.passed);
}

// A bridge whose ψ is known exactly: a 1 m high strip of a 1-D wall (λ 1, 200 mm, Rsi 0.13,
// Rse 0.04: L2D = 1 / 0.37 W/(m·K)) against a flanking section of U 2 over 1 m.
constexpr const char* kStripBridge = R"({"format": 1, "materials": {"m": 1.0},
  "solids": [{"material": "m", "x": 0, "y": 0, "width": 200, "height": 1000}],
  "environments": [
    {"name": "室内", "temperature": 20, "surfaceResistance": 0.13, "x": 200, "y": 0, "width": 100, "height": 1000},
    {"name": "室外", "temperature": -10, "surfaceResistance": 0.04, "x": -100, "y": 0, "width": 100, "height": 1000}],
  "flanking": [{"between": ["室内", "室外"], "U": 2.0, "length": 1000}]})";
constexpr double kStripPsi = 1 / 0.37 - 2.0;

TEST(EnvelopeCheck, BridgesHoldTheEnergyLimitAgainstTheMeanK) {
    testing::ScratchFolder folder;
    testing::WriteBytes(folder.file("strip.zelvin-bridge.json"), kStripBridge);
    Opened wall(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/light-wall.zld");
    EnvelopeContext context = Beijing();
    context.projectFolder = folder.path() + "/";
    ProjectConstruction c = Wall({1});
    c.area = 50;
    ProjectBridge strip;
    strip.name = "条";
    strip.file = "strip.zelvin-bridge.json";
    strip.length = 10; // 0.2 m per m²
    c.bridges = {strip};
    const CheckSelection energyOnly{false, false, false, true};
    const ConstructionResult plain = Data().Check(wall.input(), Wall({1}), context, energyOnly);
    const ConstructionResult r = Data().Check(wall.input(), c, context, energyOnly);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.bridges.size(), 1u);
    EXPECT_NEAR(*r.bridges[0].figures.psi, kStripPsi, 1e-9);
    EXPECT_EQ(r.bridges[0].source, "文件 strip.zelvin-bridge.json");
    ASSERT_TRUE(r.Km);
    EXPECT_NEAR(*r.Km, r.K + kStripPsi * 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(r.K, plain.K);
    const CheckRow& energy = r.checks.back();
    ASSERT_EQ(energy.check, CheckKind::Energy);
    EXPECT_DOUBLE_EQ(*energy.value, *r.Km);
    EXPECT_EQ(energy.passed, *r.Km <= *energy.limit);
    EXPECT_EQ(energy.text.rfind("K_m = ", 0), 0u) << energy.text;
    EXPECT_NE(energy.valueBasis.find("GB 50189-2015 第3.3.3条第1款"), std::string::npos) << energy.valueBasis;
    // Without bridges the row is K's, as before.
    EXPECT_TRUE(plain.bridges.empty());
    EXPECT_FALSE(plain.Km);
    EXPECT_TRUE(plain.checks.back().valueBasis.empty());

    // A roof's limit is held against K_m too, and the basis says the code asks it for walls only.
    ProjectConstruction roof = c;
    roof.kind = ConstructionKind::Roof;
    roof.orientations = {4};
    const ConstructionResult onRoof = Data().Check(wall.input(), roof, context, energyOnly);
    EXPECT_NE(onRoof.checks.back().valueBasis.find("只对外墙"), std::string::npos);
    // An R-limited kind leaves its bridges out, and says so.
    ProjectConstruction ground = c;
    ground.kind = ConstructionKind::GroundPerimeter;
    ground.orientations.clear();
    const ConstructionResult onGround = Data().Check(wall.input(), ground, context, energyOnly);
    EXPECT_TRUE(onGround.bridges.empty());
    ASSERT_FALSE(onGround.notes.empty());
    EXPECT_NE(onGround.notes.back().find("热桥不参与"), std::string::npos);
}

TEST(EnvelopeCheck, ABridgeWithoutPsiFailsTheEnergyRowAndSaysWhich) {
    testing::ScratchFolder folder;
    std::string noFlanking = kStripBridge;
    noFlanking = noFlanking.substr(0, noFlanking.find(",\n  \"flanking\"")) + "}";
    testing::WriteBytes(folder.file("bare.zelvin-bridge.json"), noFlanking);
    Opened wall(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/light-wall.zld");
    EnvelopeContext context = Beijing();
    context.projectFolder = folder.path() + "/";
    const struct {
        const char* file;
        const char* says;
    } cases[] = {{"bare.zelvin-bridge.json", "求不出 ψ"},
                 {"gone.zelvin-bridge.json", "gone.zelvin-bridge.json"}};
    for (const auto& k : cases) {
        ProjectConstruction c = Wall({1});
        ProjectBridge b;
        b.name = "坏";
        b.file = k.file;
        b.lengthPerArea = 0.5;
        c.bridges = {b};
        const ConstructionResult r = Data().Check(wall.input(), c, context, {false, false, false, true});
        EXPECT_FALSE(r.Km);
        const CheckRow& energy = r.checks.back();
        EXPECT_FALSE(energy.passed);
        EXPECT_FALSE(energy.value);
        EXPECT_FALSE(r.passed);
        EXPECT_NE(energy.text.find("热桥“坏”"), std::string::npos) << energy.text;
        EXPECT_NE(energy.text.find(k.says), std::string::npos) << energy.text;
    }
}

TEST(EnvelopeCheck, ATemplateBridgeIsMadeFromTheConstructionsOwnLayers) {
    Opened wall(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/light-wall.zld");
    ProjectConstruction c = Wall({1});
    ProjectBridge column;
    column.name = "柱";
    column.templateKey = "column";
    column.parameters = {{"columnWidth", 300}};
    column.lengthPerArea = 0.4;
    c.bridges = {column};
    const ConstructionResult r = Data().Check(wall.input(), c, Beijing(), {false, false, false, true});
    ASSERT_EQ(r.bridges.size(), 1u);
    ASSERT_TRUE(r.bridges[0].figures.psi) << r.bridges[0].error;

    // The same template made by hand from the document's layers gives the same ψ.
    std::vector<BridgeWallLayer> layers;
    std::string error;
    ASSERT_TRUE(BridgeWallOfDocument(wall.doc, layers, error)) << error;
    BridgeTemplateParameters p;
    p.columnWidth = 300;
    const BridgeResult alone =
        CalculateBridge(MakeBridgeTemplate(BridgeTemplateKind::Column, layers, p, error));
    ASSERT_TRUE(alone.psi);
    EXPECT_NEAR(*r.bridges[0].figures.psi, *alone.psi, 1e-12);
    EXPECT_NEAR(*r.Km, r.K + *alone.psi * 0.4, 1e-12);
}

// The zone's design requirements (GB 50176-2016 表4.1.2, internal condensation for heated
// buildings by 第7.1.1条) decide which checks a construction gets, as they decide the sheet's;
// each check left out is said in a note.
TEST(EnvelopeCheck, TheZoneDecidesWhichChecksRunAndSaysWhatItLeavesOut) {
    Opened wall(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld");
    const struct {
        const char* zone;
        bool summer, winter, surface, internal;
    } cases[] = {
        {"1A", false, true, true, true},  {"2A", false, true, true, true},
        {"2B", true, true, true, true},   {"3A", true, true, true, false},
        {"4A", true, true, true, false},  {"4B", true, false, false, false},
        {"5A", false, true, true, false}, {"5B", false, true, true, false},
        {"", true, true, true, true}, // unknown: every check
    };
    for (const auto& c : cases) {
        EnvelopeContext context;
        context.city = "北京"; // a heating period, so internal condensation can run
        context.zone = c.zone;
        const ConstructionResult r =
            Data().Check(wall.input(), Wall({1}), context, CheckSelection{true, true, true, false});
        SCOPED_TRACE(c.zone);
        int summer = 0, winter = 0, surface = 0, internal = 0;
        for (const CheckRow& row : r.checks) {
            summer += row.check == CheckKind::Summer;
            winter += row.check == CheckKind::Winter;
            surface += row.check == CheckKind::Condensation && row.part == "surface";
            internal += row.check == CheckKind::Condensation && row.part == "internal";
        }
        EXPECT_EQ(summer, c.summer ? 1 : 0);
        EXPECT_EQ(winter, c.winter ? 1 : 0);
        EXPECT_EQ(surface, c.surface ? 1 : 0);
        EXPECT_EQ(internal, c.internal ? 1 : 0);
        const std::size_t leftOut = !c.summer + !c.winter + !c.surface + (c.surface && !c.internal);
        ASSERT_EQ(r.notes.size(), leftOut);
        for (const std::string& note : r.notes)
            EXPECT_TRUE(note.find("表4.1.2") != std::string::npos ||
                        note.find("第7.1.1条") != std::string::npos)
                << note;
    }
}

TEST(LayerThicknessSearch, EveryStepIsCheckedAndTheFlipsBackAreReported) {
    // Aerated concrete on a thin concrete wall facing west in 武汉, air-conditioned: the summer
    // limit tightens where D passes 2.5, so the wall that passes at 100 mm fails from 110 mm
    // until 150 mm.
    Opened wall(std::string(ZELVIN_TEST_DIR) + "/document/fixtures/aerated-wall.zld");
    const float before = wall.doc.field().layerSet.layers[2].xRight;
    EnvelopeContext wuhan;
    wuhan.city = "武汉";
    ThicknessSearchSettings settings;
    settings.maxMm = 160;
    const ThicknessSearch s = SearchLayerThickness(wall.doc, 2, settings, Data(), Wall({2}), wuhan,
                                                   CheckSelection{true, false, false, false});
    ASSERT_TRUE(s.ok) << s.error;
    ASSERT_EQ(s.steps.size(), 16u);
    EXPECT_EQ(s.thicknessMm, 100.0);
    ASSERT_EQ(s.flips.size(), 3u);
    EXPECT_EQ(s.flips[1].fromMm, 100.0);
    EXPECT_EQ(s.flips[1].toMm, 110.0);
    EXPECT_FALSE(s.flips[1].passed);
    EXPECT_EQ(s.flips[2].toMm, 150.0);
    EXPECT_TRUE(s.flips[2].passed);
    EXPECT_LE(s.steps[9].result.D, 2.5 + 1e-6);
    EXPECT_GT(s.steps[10].result.D, 2.5);
    EXPECT_EQ(wall.doc.field().layerSet.layers[2].xRight, before) << "the search works on copies";
    const std::string text = ThicknessSearchText(s);
    EXPECT_NE(text.find("满足要求的最小厚度：100 mm"), std::string::npos) << text;
    EXPECT_NE(text.find("结果在 100 mm 与 110 mm 之间翻转为不满足。"), std::string::npos) << text;
}

TEST(LayerThicknessSearch, TheChosenThicknessIsOneEditThatMovesTheOuterLayers) {
    Opened wall(std::string(ZELVIN_TEST_DIR) + "/document/fixtures/aerated-wall.zld");
    const Rect& set = wall.doc.field().layerSet;
    const float outerWidth = set.layers[3].xRight - set.layers[3].xLeft;
    ASSERT_TRUE(ApplyLayerThickness(wall.doc, 2, 150));
    EXPECT_FLOAT_EQ(set.layers[2].xRight - set.layers[2].xLeft, 150.0f);
    EXPECT_EQ(set.layers[3].xLeft, set.layers[2].xRight);
    EXPECT_FLOAT_EQ(set.layers[3].xRight - set.layers[3].xLeft, outerWidth);
    EXPECT_TRUE(wall.doc.IsModified());
}

TEST(LayerThicknessSearch, StepsThatCannotBeTakenAreRefused) {
    Opened wall(std::string(ZELVIN_TEST_DIR) + "/document/fixtures/aerated-wall.zld");
    const struct {
        ThicknessSearchSettings settings;
        int slot;
    } cases[] = {{{0, 100}, 2}, {{10, 5}, 2}, {{0.1, 100}, 2}, {{10, 100}, 4}, {{10, 100}, -1}};
    for (const auto& c : cases) {
        const ThicknessSearch s = SearchLayerThickness(wall.doc, c.slot, c.settings, Data(), Wall({2}),
                                                       Beijing(), CheckSelection{});
        EXPECT_FALSE(s.ok);
        EXPECT_FALSE(s.error.empty());
    }
}

} // namespace
} // namespace zelvin
