#include "document/EnvelopeCheck.h"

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

TEST(EnvelopeCheck, TheWinterInsulationIsLeftOutWhereTheZoneDoesNotAskForIt) {
    Opened wall(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld");
    const struct {
        const char* zone;
        bool winter;
    } cases[] = {{"1A", true},  {"2B", true}, {"3A", true}, {"4A", false},
                 {"4B", false}, {"5A", true}, {"5B", false}};
    for (const auto& c : cases) {
        EnvelopeContext context;
        context.city = "广州";
        context.zone = c.zone;
        const ConstructionResult r =
            Data().Check(wall.input(), Wall({1}), context, CheckSelection{false, true, false, false});
        EXPECT_EQ(r.checks.size(), c.winter ? 1u : 0u) << c.zone;
        EXPECT_EQ(r.notes.size(), c.winter ? 0u : 1u) << c.zone;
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
